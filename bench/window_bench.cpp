// A whole battle frame in a real window, on the renderer SDL picks there
// (OpenGL; on a machine without a graphics card Mesa's llvmpipe): from Cls
// to the presented frame, and then one pixel read back, so that the time
// includes the renderer finishing its work rather than only queueing it.
// The frame is unpaced: the window is opened at a rate no frame can keep,
// so Flip never waits. Every iteration renders the same world, restored
// from a snapshot while the clock is stopped. Needs a display:
//
//   xvfb-run -a -s "-screen 0 1024x768x24" bin/window_bench --benchmark_repetitions=5
//
// With WINDOW_BENCH_SHOTS=<folder> set, each case also saves the frame it
// measures there as a BMP, so that two builds' pictures can be compared.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "bench_main.h"
#include "bench_world.h"
#include "platform/display.h"

namespace {

using namespace bench_world;

// Pacing waits for the next 1/hertz of a second; at this rate that is
// microseconds, far below the cost of a frame.
constexpr int kUnpacedHertz = 1000000;

// Three minutes of battle as the computer pilots fight it, the player's
// ship left alone: gates have spawned ships and the fighting has begun.
void OrdinaryBattle() {
  makeworld();
  for (int frame = 0; frame < 3 * 60 * 60; frame++) {
    camera();
    worldstep();
    Flip(-1);  // lets sound time pass; the sink display never waits
  }
}

bool OpenWindow() {
  pt::SetDisplayMode(pt::DisplayMode::Window);
  if (!Graphics(1024, 768, 32, kUnpacedHertz, 0)) return false;
  SetBlend(ALPHABLEND);
  return true;
}

// Waits until the renderer has drawn everything it was given.
void FinishRendering() {
  const platform::PixelRect one = {0, 0, 1, 1};
  uint32_t pixel = 0;
  platform::CurrentRenderer()->ReadPixels(&one, &pixel, 1);
  benchmark::DoNotOptimize(pixel);
}

// Saves the back buffer just before the frame's Flip presents it.
void SaveFrame(const Loaded& l, const std::string& path) {
  pt::SetFlipHook([&](int) {
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, 1024, 768, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!shot) return;
    platform::CurrentRenderer()->ReadPixels(nullptr, static_cast<uint32_t*>(shot->pixels),
                                            shot->pitch / 4);
    SDL_SaveBMP(shot, path.c_str());
    SDL_FreeSurface(shot);
  });
  battleframe(l.space, l.space2, l.pric);
  pt::SetFlipHook(nullptr);
}

void WindowFrames(benchmark::State& state, const char* name, void (*build)()) {
  // The world is built headless: building a battle plays frames.
  const Loaded l = Start(pt::DisplayMode::Sink);
  build();
  if (!OpenWindow()) {
    pt::ResetPlatform();
    return state.SkipWithError("no window: run under xvfb-run");
  }
  pt::InjectMouseMove(700, 300);
  const Snapshot snapshot;
  // A few frames first, so that every picture on screen has its texture
  // and the renderer has settled.
  for (int i = 0; i < 3; i++) {
    snapshot.Restore();
    battleframe(l.space, l.space2, l.pric);
  }
  if (const char* folder = std::getenv("WINDOW_BENCH_SHOTS")) {
    snapshot.Restore();
    SaveFrame(l, std::string(folder) + "/" + name + ".bmp");
  }
  FinishRendering();
  ReportCensus(state);
  for (auto _ : state) {
    state.PauseTiming();
    snapshot.Restore();
    state.ResumeTiming();
    battleframe(l.space, l.space2, l.pric);
    FinishRendering();
  }
  pt::ResetPlatform();
}

void Timed(benchmark::internal::Benchmark* b) {
  b->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
}

void BM_WindowFrame_InitialWorld(benchmark::State& state) {
  WindowFrames(state, "initial", InitialWorld);
}
void BM_WindowFrame_OrdinaryBattle(benchmark::State& state) {
  WindowFrames(state, "ordinary", OrdinaryBattle);
}
// The full-pools world of world_bench: more than a hundred ships on screen
// and nearly 2700 blips on the radar.
void BM_WindowFrame_FullPools(benchmark::State& state) {
  WindowFrames(state, "full", [] { FullPools(); });
}

// Wall time per frame; the CPU column is the whole process's, the renderer's
// threads included.
BENCHMARK(BM_WindowFrame_InitialWorld)->Apply(Timed);
BENCHMARK(BM_WindowFrame_OrdinaryBattle)->Apply(Timed);
BENCHMARK(BM_WindowFrame_FullPools)->Apply(Timed);

}  // namespace

int main(int argc, char** argv) { return bench_main::Run(argc, argv); }
