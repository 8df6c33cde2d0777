// A whole battle frame as the frame loop runs it (clear, camera, background
// layers, star layers, world step, cursor, followed ship, read-outs, Flip),
// rendered by SDL's software renderer into a 1024x768 surface: the cost of a
// frame with its drawing, on a machine without a graphics card. Every
// iteration renders the same world, restored from a snapshot while the
// clock is stopped.
//
//   bin/frame_bench [--benchmark_repetitions=5 ...]
#include <benchmark/benchmark.h>

#include "bench_main.h"
#include "bench_world.h"

namespace {

using namespace bench_world;

void RenderFrames(benchmark::State& state, void (*build)()) {
  // The world is built headless: building the heavy battle plays frames.
  const Loaded l = Start(pt::DisplayMode::Sink);
  build();
  SwitchDisplay(pt::DisplayMode::Offscreen);
  pt::InjectMouseMove(700, 300);
  // One frame first, so that every picture on screen has its texture.
  battleframe(l.space, l.space2, l.pric);
  const Snapshot snapshot;
  ReportCensus(state);
  int onScreen = 0;  // ships whose centre lies on the screen
  for (int s = 1; s < SHIP_SLOTS; s++)
    onScreen += exist[s] == 1 && x[s] + globalx >= 0 && x[s] + globalx < 1024 &&
                y[s] + globaly >= 0 && y[s] + globaly < 768;
  state.counters["on_screen"] = onScreen;
  for (auto _ : state) {
    state.PauseTiming();
    snapshot.Restore();
    state.ResumeTiming();
    battleframe(l.space, l.space2, l.pric);
  }
  pt::ResetPlatform();
}

void BM_Frame_InitialWorld(benchmark::State& state) { RenderFrames(state, InitialWorld); }
// Every pool full: more than a hundred ships on screen among bullets, debris
// and explosions, and the rest of the 2999 drawn off screen.
void BM_Frame_HeavyBattle(benchmark::State& state) {
  RenderFrames(state, [] { FullPools(); });
}

BENCHMARK(BM_Frame_InitialWorld)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Frame_HeavyBattle)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return bench_main::Run(argc, argv); }
