// Textures made on first draw for the current renderer.
#pragma once

#include "platform/images.h"

namespace platform {

// The cell's texture, or its alpha-thresholded twin; nullptr if SDL refuses.
SDL_Texture* CellTexture(Image& image, int frame, bool mask);
// The built-in font: 16 by 16 glyphs of 8x16 pixels, white on transparent,
// glyph c at column c % 16, row c / 16.
SDL_Texture* FontTexture();

}  // namespace platform
