// The world step of one battle frame (godo, shipsdo, bulldo, effectsdo,
// animdo, radardo) with its draw calls going into the sink display, which
// draws nothing: the cost of the game's own logic and of the platform's
// per-call work. Every iteration steps the same world, restored from a
// snapshot while the clock is stopped.
//
//   bin/world_bench [--benchmark_repetitions=5 ...]
//
// Target: full pools (2999 fighting ships, 400 bullets, 1000 particles, 199
// animations) within 1 ms per frame on one core, and at most 0.35 of the step
// before the ship index measured side by side.
#include <benchmark/benchmark.h>

#include "bench_main.h"
#include "bench_world.h"
#include "game/fastpaths.h"

namespace {

using namespace bench_world;

void StepWorld(benchmark::State& state, void (*build)(), void (*step)() = worldstep) {
  Start(pt::DisplayMode::Sink);
  build();
  camera();
  const Snapshot snapshot;
  ReportCensus(state);
  pt::SetRecording(true);
  worldstep();
  state.counters["draws"] = static_cast<double>(pt::RecordedCalls().size());
  int firing = 0;  // ships whose reload restarted in this frame
  for (int s = 1; s < SHIP_SLOTS; s++)
    firing += exist[s] == 1 && puska[s] > 0 && perez[s] == bulletperez[puska[s]];
  state.counters["firing"] = firing;
  pt::SetRecording(false);
  for (auto _ : state) {
    state.PauseTiming();
    snapshot.Restore();
    Flip(-1);  // lets sound time pass, as every frame does
    state.ResumeTiming();
    step();
  }
  pt::ResetPlatform();
}

void BM_WorldStep_InitialWorld(benchmark::State& state) { StepWorld(state, InitialWorld); }
void BM_WorldStep_FullPools(benchmark::State& state) {
  StepWorld(state, [] { FullPools(); });
}

BENCHMARK(BM_WorldStep_InitialWorld)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WorldStep_FullPools)->Unit(benchmark::kMillisecond);

// The same worlds stepped with the plain scans that the fast paths stand in
// for (the pilots' search, the bullets' hit test, the particles' free slot).
void PlainScans(benchmark::State& state, void (*build)()) {
  set_reference_scans(true);
  StepWorld(state, build);
  set_reference_scans(false);
}
void BM_WorldStep_InitialWorld_PlainScans(benchmark::State& state) {
  PlainScans(state, InitialWorld);
}
void BM_WorldStep_FullPools_PlainScans(benchmark::State& state) {
  PlainScans(state, [] { FullPools(); });
}
BENCHMARK(BM_WorldStep_InitialWorld_PlainScans)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WorldStep_FullPools_PlainScans)->Unit(benchmark::kMillisecond);

// Where the time of a full-pools frame goes: each procedure alone on the
// same world (in the frame each one finds the world as the previous left it).
void BM_FullPools_godo(benchmark::State& state) {
  StepWorld(
      state, [] { FullPools(); }, godo);
}
void BM_FullPools_shipsdo(benchmark::State& state) {
  StepWorld(
      state, [] { FullPools(); }, shipsdo);
}
void BM_FullPools_bulldo(benchmark::State& state) {
  StepWorld(
      state, [] { FullPools(); }, bulldo);
}
void BM_FullPools_effectsdo(benchmark::State& state) {
  StepWorld(
      state, [] { FullPools(); }, effectsdo);
}
void BM_FullPools_animdo(benchmark::State& state) {
  StepWorld(
      state, [] { FullPools(); }, animdo);
}
void BM_FullPools_radardo(benchmark::State& state) {
  StepWorld(
      state, [] { FullPools(); }, radardo);
}
BENCHMARK(BM_FullPools_godo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullPools_shipsdo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullPools_bulldo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullPools_effectsdo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullPools_animdo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullPools_radardo)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return bench_main::Run(argc, argv); }
