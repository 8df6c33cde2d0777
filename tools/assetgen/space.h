// Pieces of the star field that other pictures (the title, the dock's window) reuse.
#pragma once

#include <cstdint>

#include "image.h"
#include "rng.h"

namespace assetgen {

// Soft violet-teal nebula, worked out every `step` pixels and stretched.
Image nebula(int w, int h, int step, uint32_t seed);
// Adds one star: a crisp point, with spill and spikes as it gets brighter.
void star(Image& img, float x, float y, float brightness, Rgb tint, bool wrap);
Rgb star_tint(Rng& rng);
// Scatters `count` stars of mostly faint brightness over the picture.
void star_field(Image& img, int count, uint32_t seed);

}  // namespace assetgen
