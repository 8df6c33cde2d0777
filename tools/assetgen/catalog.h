// Every file the game reads, with the format it is written in and the
// procedure that makes it. The files, their cells and the order come from
// the game's own asset table; this adds only how each one is made.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/asset_table.h"
#include "image.h"
#include "writers.h"

namespace assetgen {

enum class Format { Bmp24, Bmp32, Jpeg, Png, Wav, Ogg };

struct Asset {
  std::string path;  // relative to the game's folder
  Format format;
  AssetUse use;
  std::function<Image()> picture;  // set for pictures
  std::function<Sound()> sound;    // set for sounds
  Keying keying = Keying::Cutout;  // pictures without alpha only
  int black_below = 0;             // see to_keyed_pixels
  int cell_w = 0, cell_h = 0;      // animation strips: the cell the game cuts
  float cost = 1;                  // rough relative work, so the slow ones start first
};

std::vector<Asset> catalog();

}  // namespace assetgen
