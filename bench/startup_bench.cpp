// Start-up of the whole program, rendered offscreen: from the call of the
// main routine to the first title frame on screen (the title picture and the
// music are loaded by then), and from Enter to the first battle frame on
// screen (every other picture and sound loaded, the world built, the frame
// drawn). Each iteration runs the program once.
//
//   bin/startup_bench [--benchmark_repetitions=5 ...]
#include <benchmark/benchmark.h>

#include <chrono>

#include "bench_main.h"
#include "game/game.h"
#include "platform/testing.h"

namespace {

namespace pt = platform_testing;
using Clock = std::chrono::steady_clock;

struct Times {
  double launchToTitle = 0;  // seconds
  double enterToBattle = 0;
};

// Enter goes in as the first title frame is shown, so title frame 2 ends
// the title screen; Flip 1 is then the black frame and Flip 2 the first
// battle frame, after which Escape ends the program.
Times RunOnce() {
  pt::ResetPlatform();
  pt::SetDisplayMode(pt::DisplayMode::Offscreen);
  Clock::time_point start = Clock::now(), title, battle;
  pt::SetFlipHook([&](int flip) {
    if (flip == 0) {
      title = Clock::now();
      pt::InjectKeyDown(KEY_RETURN);
      pt::InjectKeyUp(KEY_RETURN);
    }
    if (flip == 2) {
      battle = Clock::now();
      pt::InjectKeyDown(KEY_ESCAPE);
      pt::InjectKeyUp(KEY_ESCAPE);
    }
  });
  voidgate_main();
  pt::SetFlipHook(nullptr);
  pt::ResetPlatform();
  return {std::chrono::duration<double>(title - start).count(),
          std::chrono::duration<double>(battle - title).count()};
}

void BM_Startup_LaunchToTitle(benchmark::State& state) {
  for (auto _ : state) state.SetIterationTime(RunOnce().launchToTitle);
}

void BM_Startup_EnterToBattle(benchmark::State& state) {
  for (auto _ : state) state.SetIterationTime(RunOnce().enterToBattle);
}

BENCHMARK(BM_Startup_LaunchToTitle)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_Startup_EnterToBattle)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

int main(int argc, char** argv) { return bench_main::Run(argc, argv); }
