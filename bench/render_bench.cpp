// A heavy battle frame on the offscreen (software) renderer: clear, two
// full-screen tiled star layers, 300 rotated and scaled alpha-blended
// sprites and 300 additive particles. Reported per frame.
//
//   bin/render_bench                          the offscreen renderer only
//   xvfb-run -a -s "-screen 0 1024x768x24" bin/render_bench   also a window
#include <benchmark/benchmark.h>

#include <cmath>
#include <optional>

#include "platform/testing.h"
#include "platform_files.h"

namespace pt = platform_testing;
namespace pf = platform_files;

namespace {

// A picture with soft round blobs on transparency, like ships and sparks.
pf::Pixels Blobs(int size, int blobs, uint32_t colour) {
  pf::Pixels p{size, size, std::vector<uint32_t>(size_t(size) * size, 0)};
  for (int b = 0; b < blobs; ++b) {
    const double cx = Rnd(size), cy = Rnd(size), r = 2 + Rnd(size / 4.0);
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x) {
        const double d = std::hypot(x - cx, y - cy) / r;
        if (d < 1) p.argb[size_t(y) * size + x] = uint32_t(255 * (1 - d)) << 24 | colour;
      }
  }
  return p;
}

ObjectHandle Load(const pf::Pixels& p, const char* name) {
  pf::WritePng(pf::TempPath(name), p, true);
  return LoadImage(pf::TempPath(name), -1);
}

struct Scene {
  ObjectHandle stars, nearStars, ship, spark;
};

// Null when the display cannot be had.
std::optional<Scene> Open(pt::DisplayMode mode) {
  pt::ResetPlatform();
  pt::SetDisplayMode(mode);
  StartPlatform();
  if (!Graphics(1024, 768, 32, 60, 0)) return std::nullopt;
  AutoMidHandle(1);
  pf::Pixels stars = Blobs(256, 40, 0x8080FF);
  for (uint32_t& px : stars.argb) px |= 0xFF000000;  // the far layer is opaque
  return Scene{Load(stars, "stars.png"), Load(Blobs(256, 25, 0xFFFFFF), "near.png"),
               Load(Blobs(64, 6, 0xC0C0C0), "ship.png"), Load(Blobs(16, 1, 0xFFA040), "spark.png")};
}

enum Parts { kLayers = 1, kSprites = 2, kParticles = 4, kAll = 7 };

void DrawFrame(const Scene& s, int frame, int parts) {
  Cls();
  SetBlend(ALPHABLEND);
  SetAlpha(1);
  SetRotation(0);
  SetScale(1, 1);
  if (parts & kLayers) {
    TileImage(s.stars, frame * 0.125, frame * 0.1, 0);
    TileImage(s.nearStars, frame * 0.33, frame * 0.25, 0);
  }
  for (int i = 0; i < 300 && (parts & kSprites); ++i) {
    SetAlpha(0.5 + (i % 5) * 0.1);
    SetRotation(i * 7 + frame);
    SetScale(0.5 + (i % 4) * 0.25, 0.5 + (i % 4) * 0.25);
    DrawImage(s.ship, (i * 97 + frame) % 1024, (i * 61) % 768, 0);
  }
  SetBlend(LIGHTBLEND);
  SetRotation(0);
  for (int i = 0; i < 300 && (parts & kParticles); ++i) {
    SetAlpha(0.3 + (i % 7) * 0.1);
    SetScale(1 + (i % 3), 1 + (i % 3));
    DrawImage(s.spark, (i * 131 + 3 * frame) % 1024, (i * 89 + frame) % 768, 0);
  }
  Flip(0);  // unpaced: the frame's own cost
}

void Run(benchmark::State& state, int parts, pt::DisplayMode mode = pt::DisplayMode::Offscreen) {
  const std::optional<Scene> scene = Open(mode);
  if (!scene) return state.SkipWithError("no display");
  int frame = 0;
  for (auto _ : state) DrawFrame(*scene, frame++, parts);
  pt::ResetPlatform();
}

// The whole frame, then each of its parts on its own (each with the clear).
void BM_HeavyFrame(benchmark::State& state) { Run(state, kAll); }
void BM_TiledLayers(benchmark::State& state) { Run(state, kLayers); }
void BM_Sprites(benchmark::State& state) { Run(state, kSprites); }
void BM_Particles(benchmark::State& state) { Run(state, kParticles); }
// The same frame in a real window, on whatever renderer SDL picks there
// (OpenGL where the machine has it); skipped when there is no display.
void BM_HeavyFrameWindow(benchmark::State& state) { Run(state, kAll, pt::DisplayMode::Window); }
BENCHMARK(BM_HeavyFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TiledLayers)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sprites)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Particles)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HeavyFrameWindow)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
