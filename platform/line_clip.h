// Cutting a line to the part inside a rectangle before its pixels are walked.
#pragma once

#include "platform/renderer.h"

namespace platform {

// Moves the ends of the line from (x1, y1) to (x2, y2) onto the part inside
// the rectangle; false if no part is inside.
bool ClipLine(const PixelRect& rect, int& x1, int& y1, int& x2, int& y2);

}  // namespace platform
