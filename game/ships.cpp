// Ship creation and the initial world.
#include "game/game.h"

static constexpr int kBaseType = 8;
static constexpr int kBaseGun = 6;

int shipsserch() {
  for (int i = 1; i < SHIP_SLOTS; i++)
    if (exist[i] == 0) return i;
  // A full pool hands out slot 0, outside every ship loop: the new ship
  // takes no part in the battle.
  return 0;
}

// One draw picks among the candidates placed in ear[1..n].
static int choose_from_ear(int n) { return ear[static_cast<int>(Rnd(n) + 1)]; }

static int draw_type_for(int fractin) {
  switch (fractin) {
    case 1:
      ear[1] = 1;
      ear[2] = 7;
      break;
    case 2:
      ear[1] = 2;
      ear[2] = 4;
      break;
    default:
      ear[1] = 3;
      ear[2] = 5;
      break;
  }
  return choose_from_ear(2);
}

static int draw_gun_for(int fractin, int oborud) {
  switch (fractin) {
    case 1: {
      ear[1] = 1;
      ear[2] = 3;
      ear[3] = 4;
      int gun = choose_from_ear(3);
      // Immobile faction-1 ships always carry gun 6, yet the draw is taken.
      return oborud == 0 ? kBaseGun : gun;
    }
    case 2:
      ear[1] = 2;
      ear[2] = 7;
      return choose_from_ear(2);
    default:
      ear[1] = 5;
      ear[2] = 8;
      return choose_from_ear(2);
  }
}

static bool known_faction(int fractin) { return fractin >= 1 && fractin <= 3; }

// Three draws at every call whatever the level; the first two can never
// change anything, but they keep the random sequence in step.
static void set_pilot_flags(int num, int level) {
  Rnd(1);
  Rnd(1);
  int flag = static_cast<int>(Rnd(3)) == 1 ? 1 : 0;
  if (level > 2) inter4[num] = flag;
  if (level > 4) inter3[num] = 1;
  if (level > 6) inter3[num] = 2;
}

// Only the fields below are written: a reused slot keeps its previous ship's
// velocity, heading, reload counter, docking state and waypoint.
void makeship(int num, int tip, int raza, int xpos, int ypos, int fractin, int pushka, int level,
              int oborud) {
  if (num == 0) num = shipsserch();
  exist[num] = 1;
  base[num] = tip == kBaseType ? 1 : 0;
  int type = tip;
  if (tip == 0 && known_faction(fractin)) type = draw_type_for(fractin);
  shiptip[num] = type;
  life[num] = static_cast<float>(raza) * Shiplife[type];
  raz[num] = static_cast<float>(raza);
  x[num] = static_cast<float>(xpos);
  y[num] = static_cast<float>(ypos);
  fraction[num] = fractin;
  int gun = pushka;
  if (pushka <= 0) gun = known_faction(fractin) ? draw_gun_for(fractin, oborud) : 0;
  puska[num] = gun;
  dvig[num] = oborud;
  set_pilot_flags(num, level);
  isp1[num] = 0;
  isp2[num] = 0;
  prozr[num] = 1.0f;
}

void makeworld() {
  makeship(1, 1, 230, -200, 300, 1, 0, 7, 2);  // the player's ship
  makeship(5, 6, 270, 150, 1250, 1, 0, 7, 0);  // faction-1 turrets
  makeship(0, 6, 270, -1450, -1400, 1, 0, 7, 0);
  makeship(0, 6, 270, 1650, -1500, 1, 0, 7, 0);
  makeship(10, 8, 800, 0, 0, 1, 0, 0, 0);      // the base
  makeship(0, 0, 240, -100, 500, 1, 0, 3, 2);  // one ship of each faction
  makeship(0, 0, 250, 100, -100, 3, 0, 1, 1);
  makeship(0, 0, 210, -100, -100, 2, 0, 7, 2);
  makeship(0, 9, 250, 0, -4000, 2, 7, 7, 0);  // faction-2 turrets
  makeship(0, 9, 250, -1000, -6000, 2, 7, 7, 0);
  makeship(0, 9, 250, 1000, -6000, 2, 7, 7, 0);
  makego(0, -5000, 3000, 4, 2);
  makego(0, 100, 5000, 4, 1);
  makego(3500, 0, 7000, 4, 3);
}
