// Textures made on first draw for the current renderer.
#pragma once

#include "platform/images.h"

namespace platform {

// Where a cell's pixels lie: a texture, possibly shared, and the rectangle on it.
struct CellSource {
  TextureId texture;
  PixelRect rect;
};

// The cell, or its alpha-thresholded twin; no texture if the renderer refuses.
CellSource CellTexture(Image& image, int frame, bool mask);
// The built-in font: 16 by 16 glyphs of 8x16 pixels, white on transparent,
// glyph c at column c % 16, row c / 16.
TextureId FontTexture();

}  // namespace platform
