// How many elements of each pool are live: for long runs and benchmarks.
#pragma once

#include "game/world.h"

struct Census {
  int ships = 0, bullets = 0, particles = 0, animations = 0;
};

inline Census Count() {
  Census c;
  for (int s = 1; s < SHIP_SLOTS; s++) c.ships += exist[s] == 1;
  for (int b = 0; b < BULLET_SLOTS; b++) c.bullets += bulex[b] == 1;
  for (int e = 1; e <= EFFECT_LAST; e++) c.particles += effect_line[e] == 1;
  for (int a = 1; a < ANIM_SLOTS; a++) c.animations += animexist[a] == 1;
  return c;
}
