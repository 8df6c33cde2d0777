// File writers for every format the game reads. Each returns false (and
// leaves a message in `error`) rather than throwing, so one bad file is
// reported clearly by the driver.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "image.h"

namespace assetgen {

// How a picture without an alpha channel keeps its transparency: the game's
// loader treats pure black (0, 0, 0) as transparent in BMP and JPEG.
enum class Keying {
  Light,   // drawn additively or over black: colour over black, darkest pixels become pure black
  Opaque,  // every pixel must show: nothing is allowed to be pure black
  Cutout,  // alpha below one half becomes pure black, the rest opaque and never pure black
};

// 8-bit channels, straight (not premultiplied) alpha.
struct Pixels8 {
  int w = 0, h = 0;
  std::vector<uint8_t> rgba;
};
Pixels8 to_pixels(const Image& img);
Pixels8 to_keyed_pixels(const Image& img, Keying keying, int black_below = 0);

bool write_bmp24(const std::string& path, const Pixels8& px, std::string& error);
bool write_bmp32(const std::string& path, const Pixels8& px, std::string& error);
bool write_png(const std::string& path, const Pixels8& px, int zlib_level, std::string& error);
bool write_jpeg(const std::string& path, const Pixels8& px, int quality, std::string& error);

struct Sound {
  int rate = 44100;
  int channels = 1;
  std::vector<float> samples;  // interleaved, -1..1
};
bool write_wav(const std::string& path, const Sound& s, std::string& error);
bool write_ogg(const std::string& path, const Sound& s, float quality, std::string& error);

}  // namespace assetgen
