// Spawn gates: fixed points that flash and send out a group of ships of
// their faction every so many world frames.
#include "game/game.h"

static constexpr int GATE_FLASH = 7;
static constexpr int SCATTER = 600;  // ships land within 300 pixels of the gate on each axis
static constexpr int SPAWN_SIZE = 210;
static constexpr int SPAWN_PILOT_LEVEL = 7;
static constexpr int SPAWN_ENGINE = 2;

int serchgo() {
  for (int i = 1; i < GATE_SLOTS; i++)
    if (goexist[i] == 0) return i;
  return 0;
}

void makego(int gx, int gy, int kadrov, int shipsov, int frak) {
  int slot = serchgo();
  goexist[slot] = 1;
  gox[slot] = gx;
  goy[slot] = gy;
  gokadr[slot] = 0;
  gobsegkadr[slot] = kadrov;
  goships[slot] = shipsov;
  gofrak[slot] = frak;
}

static void fireGate(int g) {
  gokadr[g] = 0;
  makeanim(gox[g], goy[g], 0, GATE_FLASH);
  int count = goships[g];
  for (int n = 0; n < count; n++) {
    int xis = static_cast<int>(Rnd(SCATTER) - SCATTER / 2 + gox[g]);
    int yis = static_cast<int>(Rnd(SCATTER) - SCATTER / 2 + goy[g]);
    makeship(0, 0, SPAWN_SIZE, xis, yis, gofrak[g], 0, SPAWN_PILOT_LEVEL, SPAWN_ENGINE);
  }
}

// Runs only in world frames, so the time spent docked does not count.
void godo() {
  for (int g = 1; g < GATE_SLOTS; g++) {
    if (goexist[g] != 1) continue;
    gokadr[g] += 1;
    if (gokadr[g] == gobsegkadr[g]) fireGate(g);
  }
}
