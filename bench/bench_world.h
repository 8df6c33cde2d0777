// Worlds for the game benchmarks: the initial world as start-up builds it,
// and a battle with every pool full. Also a snapshot of the world state, so
// that every measured frame starts from the same world, and the census of
// the pools that the benchmarks report as counters.
#pragma once

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "game/game.h"
#include "game/world_list.h"
#include "platform/testing.h"
#include "support/census.h"

namespace bench_world {

namespace pt = platform_testing;

// Opens the display in the given mode and loads everything start-up loads,
// from the generated assets beside the program. Returns the star layers and
// the cursor as the main routine keeps them.
struct Loaded {
  int space = 0, space2 = 0, pric = 0;
};

inline Loaded Start(pt::DisplayMode mode) {
  pt::ResetPlatform();
  pt::SetDisplayMode(mode);
  StartPlatform();
  Graphics(1024, 768, 32, 60, 0);
  AutoMidHandle(1);
  HideMouse();
  SetBlend(ALPHABLEND);
  allocate_world();
  loaddock();
  perem();
  Loaded l;
  l.space = LoadImage("galaktik/starmap.bmp", -1);
  l.space2 = LoadImage("galaktik/starmap2.bmp", -1);
  l.pric = LoadImage("GFX/pric.bmp", -1);
  return l;
}

// Opens the display anew in another mode; the pictures stay loaded and get
// their textures on the new display when first drawn.
inline void SwitchDisplay(pt::DisplayMode mode) {
  pt::SetDisplayMode(mode);
  Graphics(1024, 768, 32, 60, 0);
  SetBlend(ALPHABLEND);
}

// The initial world of a new battle.
inline void InitialWorld() { makeworld(); }

namespace detail {

constexpr int kSide = 55;  // 55 x 55 places on the grid hold every ship slot

// Fills every free ship slot with a fighting ship at its place on a grid
// about the player; the factions take turns along rows and columns, so
// every ship has enemies next to it.
inline void FillShips(int spacing) {
  for (int s = 1; s < SHIP_SLOTS; s++) {
    if (exist[s] == 1) continue;
    const int col = s % kSide, row = s / kSide;
    const int faction = 1 + (col + row) % 3;
    makeship(s, 0, 210, (col - kSide / 2) * spacing - 200, (row - kSide / 2) * spacing + 300,
             faction, 0, 7, 2);
    // At grips from the start with the next ship, of another faction.
    if (s + 1 < SHIP_SLOTS) isp1[s] = s + 1;
  }
}

inline void FillParticles() {
  for (int e = 1; e <= EFFECT_LAST; e++) {
    if (effect_line[e] == 1) continue;
    const int s = 1 + static_cast<int>(Rnd(SHIP_SLOTS - 1));
    make_effect(static_cast<int>(x[s] + Rnd(200) - 100), static_cast<int>(y[s] + Rnd(200) - 100),
                static_cast<float>(Rnd(6) - 3), static_cast<float>(Rnd(6) - 3), 0.3f, 10000,
                1 + static_cast<int>(Rnd(4)), 0, 4, 0, ALPHABLEND);
  }
}

// A shot takes the highest free slot, so count the free ones first.
inline void FillBullets() {
  int free = 0;
  for (int b = 0; b < BULLET_SLOTS; b++) free += bulex[b] == 0;
  for (; free > 0; free--) {
    const int s = 1 + static_cast<int>(Rnd(SHIP_SLOTS - 1));
    shoot(puska[s] > 0 ? puska[s] : 1, x[s], y[s], static_cast<float>(Rnd(360)), 3, s);
  }
}

inline void FillAnimations() {
  for (int a = 1; a < ANIM_SLOTS; a++) {
    if (animexist[a] == 1) continue;
    const int s = 1 + static_cast<int>(Rnd(SHIP_SLOTS - 1));
    makeanim(static_cast<int>(x[s]), static_cast<int>(y[s]), static_cast<int>(Rnd(360)), 3);
  }
}

}  // namespace detail

// Every pool full in the thick of a battle: the initial world, fighting
// ships of the three factions in every free ship slot, 1000 particles and
// 199 explosions, and 400 bullets. After two seconds of battle, in which the ships turn on
// each other and the bullet pool fills up, the fallen are replaced and the
// pools topped up again.
inline void FullPools(int spacing = 80) {
  makeworld();
  detail::FillShips(spacing);
  detail::FillParticles();
  detail::FillAnimations();
  for (int frame = 0; frame < 120; frame++) {
    camera();
    worldstep();
  }
  detail::FillShips(spacing);
  detail::FillBullets();
  detail::FillParticles();
  detail::FillAnimations();
}

// The census of the pools as the benchmark's counters.
inline void ReportCensus(benchmark::State& state) {
  const Census c = Count();
  state.counters["ships"] = c.ships;
  state.counters["bullets"] = c.bullets;
  state.counters["particles"] = c.particles;
  state.counters["animations"] = c.animations;
}

// Everything a frame can change in the world: every array and scalar of the
// world's list, the type tables too (no frame changes them, and keeping them
// costs little), so that a field added to the list is kept as well.
class Snapshot {
 public:
  Snapshot() {
#define KEEP(a) regions_.push_back({&(a), sizeof(a)});
#define KEEP_ARRAY(a, cap) KEEP(a)
    INT_ARRAYS(KEEP_ARRAY) FLOAT_ARRAYS(KEEP_ARRAY) INT_SCALARS(KEEP) FLOAT_SCALARS(KEEP)
#undef KEEP_ARRAY
#undef KEEP
    for (const Region& r : regions_) {
      const char* from = static_cast<const char*>(r.at);
      saved_.emplace_back(from, from + r.bytes);
    }
  }
  void Restore() const {
    for (size_t i = 0; i < regions_.size(); i++)
      std::memcpy(regions_[i].at, saved_[i].data(), regions_[i].bytes);
  }

 private:
  struct Region {
    void* at;
    size_t bytes;
  };
  std::vector<Region> regions_;
  std::vector<std::vector<char>> saved_;
};

}  // namespace bench_world
