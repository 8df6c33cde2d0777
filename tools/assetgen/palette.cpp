#include "art.h"

namespace assetgen {

// Faction 1 is silver and blue, faction 2 crimson and orange, faction 3 teal
// and lime: told apart at a glance, on the hulls, their lights and the radar.
const Palette& faction_palette(int faction) {
  static const Palette palettes[4] = {
      {rgb255(150, 150, 150), rgb255(200, 200, 200), rgb255(60, 60, 60), rgb255(255, 255, 255),
       rgb255(200, 200, 255), rgb255(255, 255, 255)},
      {rgb255(196, 202, 214), rgb255(52, 104, 222), rgb255(62, 68, 82), rgb255(110, 180, 255),
       rgb255(90, 210, 255), rgb255(120, 200, 255)},
      {rgb255(158, 42, 30), rgb255(255, 138, 36), rgb255(58, 46, 44), rgb255(255, 150, 50),
       rgb255(255, 190, 80), rgb255(255, 110, 50)},
      {rgb255(48, 140, 116), rgb255(150, 230, 90), rgb255(38, 58, 54), rgb255(110, 255, 180),
       rgb255(130, 255, 160), rgb255(120, 255, 170)},
  };
  return palettes[(faction >= 1 && faction <= 3) ? faction : 0];
}

}  // namespace assetgen
