// Labels on the review sheet, in the same 8x16 console font the game uses
// for its own texts (read from the system's font package when present).
#pragma once

#include <string>

#include "image.h"

namespace assetgen {

// Draws text with its top-left corner at (x, y); does nothing without the font.
void draw_text(Image& img, const std::string& text, int x, int y, Rgb colour, float alpha = 1);

}  // namespace assetgen
