// Worlds for the game benchmarks: the initial world as start-up builds it,
// and a battle with every pool full (from tests/support, where the tests
// build the same battles). Also a snapshot of the world state, so that every
// measured frame starts from the same world, and the census of the pools
// that the benchmarks report as counters.
#pragma once

#include <benchmark/benchmark.h>

#include "game/game.h"
#include "platform/testing.h"
#include "support/battle_worlds.h"
#include "support/census.h"
#include "support/world_regions.h"

namespace bench_world {

namespace pt = platform_testing;

using battle_worlds::FullPools;
using battle_worlds::InitialWorld;
using battle_worlds::Loaded;
using battle_worlds::Start;
using battle_worlds::SwitchDisplay;

// The census of the pools as the benchmark's counters.
inline void ReportCensus(benchmark::State& state) {
  const Census c = Count();
  state.counters["ships"] = c.ships;
  state.counters["bullets"] = c.bullets;
  state.counters["particles"] = c.particles;
  state.counters["animations"] = c.animations;
}

// Everything a frame can change in the world, kept to be put back.
using Snapshot = WorldSnapshot;

}  // namespace bench_world
