// Small real pictures and sounds for game tests, so that draws and plays go
// through real handles.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/platform.h"

// The bytes of an uncompressed 24-bit BMP file of mid grey: no pure black,
// so masking keeps every pixel.
std::vector<uint8_t> GreyBmp(int width, int height);

// Writes a grey strip of `cells` square cells of `cell` pixels to a temporary
// BMP file and loads it as an animation image (flags -1). Returns the handle.
ObjectHandle MakeStripImage(int cell, int cells);
// The same picture with one cell, loaded as an image object (as t_fire holds).
ImageObject MakeImageObject(int size);
// One second of a constant 16-bit mono level, loaded as a sound: the mixed
// peak shows the volume it plays at, and 0 is silence.
ObjectHandle MakeLevelSound(int16_t level);
// The loudest sample of the next `frames` frames of the mix: the sum of the
// levels of the sounds playing, each times its volume.
int MixedPeak(int frames);
