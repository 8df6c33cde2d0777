/*
 * Hashes integer lattice points into values in [0, 1), blends the hashes at each cell's corners
 * with a quintic fade into 2D and 3D value noise, and sums octaves of that noise into fractal
 * noise. Only the 2D lattice can wrap.
 */
#include "noise.h"

#include <cmath>

namespace assetgen {
namespace {

uint32_t mix(uint32_t h) {
  h ^= h >> 16;
  h *= 0x7FEB352Du;
  h ^= h >> 15;
  h *= 0x846CA68Bu;
  h ^= h >> 16;
  return h;
}

float hash3(int x, int y, int z, uint32_t seed) {
  uint32_t h = mix(uint32_t(x) * 0x8DA6B343u ^
                   mix(uint32_t(y) * 0xD8163841u ^ mix(uint32_t(z) * 0xCB1AB31Fu ^ seed)));
  // Keeps the top 24 bits, which a float holds exactly, so the result stays below 1.
  return float(h >> 8) * (1.0f / 16777216.0f);
}

// 6t^5 - 15t^4 + 10t^3 has zero slope and curvature at 0 and 1, so cells join without creases.
float fade(float t) { return t * t * t * (t * (t * 6 - 15) + 10); }
float lerp(float a, float b, float t) { return a + (b - a) * t; }
// A period of 0 or less leaves i as is; otherwise negatives wrap too, so wrap(-1, 4) is 3.
int wrap(int i, int period) { return period > 0 ? ((i % period) + period) % period : i; }

}  // namespace

float hash2(int x, int y, uint32_t seed) { return hash3(x, y, 0, seed); }

float noise2(float x, float y, uint32_t seed, int period) {
  float fx = std::floor(x), fy = std::floor(y);
  int ix = int(fx), iy = int(fy);
  float tx = fade(x - fx), ty = fade(y - fy);
  int x0 = wrap(ix, period), x1 = wrap(ix + 1, period);
  int y0 = wrap(iy, period), y1 = wrap(iy + 1, period);
  float a = lerp(hash2(x0, y0, seed), hash2(x1, y0, seed), tx);
  float b = lerp(hash2(x0, y1, seed), hash2(x1, y1, seed), tx);
  return lerp(a, b, ty);
}

float noise3(float x, float y, float z, uint32_t seed) {
  float fx = std::floor(x), fy = std::floor(y), fz = std::floor(z);
  int ix = int(fx), iy = int(fy), iz = int(fz);
  float tx = fade(x - fx), ty = fade(y - fy), tz = fade(z - fz);
  auto plane = [&](int z0) {
    float a = lerp(hash3(ix, iy, z0, seed), hash3(ix + 1, iy, z0, seed), tx);
    float b = lerp(hash3(ix, iy + 1, z0, seed), hash3(ix + 1, iy + 1, z0, seed), tx);
    return lerp(a, b, ty);
  };
  return lerp(plane(iz), plane(iz + 1), tz);
}

float fbm2(float x, float y, int octaves, uint32_t seed, int period) {
  float sum = 0, weight = 0.5f, total = 0;
  for (int o = 0; o < octaves; ++o) {
    sum += weight * noise2(x, y, seed + uint32_t(o) * 101u, period);
    total += weight;
    x *= 2;
    y *= 2;
    // Doubling the period with the frequency keeps every octave tiling over the same area.
    period *= 2;
    weight *= 0.5f;
  }
  // Dividing by the weights used keeps the sum in [0, 1]; three octaves add up to 0.875.
  return sum / total;
}

float fbm3(float x, float y, float z, int octaves, uint32_t seed) {
  float sum = 0, weight = 0.5f, total = 0;
  for (int o = 0; o < octaves; ++o) {
    sum += weight * noise3(x, y, z, seed + uint32_t(o) * 101u);
    total += weight;
    x *= 2;
    y *= 2;
    z *= 2;
    weight *= 0.5f;
  }
  return sum / total;
}

}  // namespace assetgen
