// Spawn gates: fixed points that flash and send out a group of ships of
// their faction every so many world frames.
#include "game/game.h"

static constexpr int kGateFlash = 7;
static constexpr int kScatter = 600;  // ships land within 300 pixels of the gate on each axis
static constexpr int kSpawnSize = 210;
static constexpr int kSpawnPilotLevel = 7;
static constexpr int kSpawnEngine = 2;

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

static void fire_gate(int g) {
  gokadr[g] = 0;
  makeanim(gox[g], goy[g], 0, kGateFlash);
  int count = goships[g];
  for (int n = 0; n < count; n++) {
    int xis = static_cast<int>(Rnd(kScatter) - kScatter / 2 + gox[g]);
    int yis = static_cast<int>(Rnd(kScatter) - kScatter / 2 + goy[g]);
    makeship(0, 0, kSpawnSize, xis, yis, gofrak[g], 0, kSpawnPilotLevel, kSpawnEngine);
  }
}

// Runs only in world frames, so the time spent docked does not count.
void godo() {
  for (int g = 1; g < GATE_SLOTS; g++) {
    if (goexist[g] != 1) continue;
    gokadr[g] += 1;
    if (gokadr[g] == gobsegkadr[g]) fire_gate(g);
  }
}
