// Lattice value noise and its fractal sums: the texture behind nebulae,
// planet bands, explosions and hull grime.
#pragma once

#include <cstdint>

namespace assetgen {

// Smooth noise in [0, 1]. A period above 0 makes it repeat every `period`
// lattice cells, which is how the tiled star layers stay seamless.
float noise2(float x, float y, uint32_t seed, int period = 0);
float noise3(float x, float y, float z, uint32_t seed);

// Sums of octaves, each twice the frequency and half the weight; result in [0, 1].
float fbm2(float x, float y, int octaves, uint32_t seed, int period = 0);
float fbm3(float x, float y, float z, int octaves, uint32_t seed);

// A hash of lattice coordinates in [0, 1): per-cell random values.
float hash2(int x, int y, uint32_t seed);

}  // namespace assetgen
