// Image objects: cells of pixels, and the textures made from them on demand.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/platform.h"
#include "platform/renderer.h"

struct Image {
  struct Cell {
    std::vector<uint32_t> argb;       // kept so textures can be made again for a new renderer
    platform::TextureId texture = 0;  // the cell's own, or one shared with other cells
    platform::TextureId mask = 0;     // alpha thresholded at one half, for MASKBLEND
    int left = 0, top = 0;            // where the cell lies on both textures
    uint64_t generation = 0;          // the renderer the textures belong to
  };
  int width = 0;  // of one cell
  int height = 0;
  double handleX = 0;  // in image pixels from the top-left corner
  double handleY = 0;
  bool filtered = false;
  ObjectHandle handle = 0;  // 0 until first asked for
  std::vector<Cell> cells;
};

namespace platform {

// The image a handle names, or nullptr (handle 0, another kind, unknown).
Image* FindImage(ObjectHandle handle);
void ResetImages();

}  // namespace platform
