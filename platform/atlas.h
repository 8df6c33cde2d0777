// Shared textures for the cells of pictures up to a ship's size. Drawing
// from one texture after another breaks the renderer's batch, and on Mesa's
// llvmpipe each break costs heap work; cells packed together can follow each
// other in any order without a switch. Each shared cell is bordered by copies of its edge
// pixels, so a filtered, turned or scaled draw of it samples what it would
// sample from a texture of its own, and never a neighbour.
#pragma once

#include "platform/images.h"

namespace platform {

// Gives every cell of the image its texture and place on it for the current
// renderer: a shared texture when the cells are small, else one each. A cell
// whose texture could not be made gets none.
void PlaceCells(Image& image);
// Sharing is on unless a test turns it off to compare output. It applies to
// cells placed afterwards; a new renderer places every cell anew.
void SetSharedTextures(bool on);
// Fills in the alpha-thresholded twins of the image's placed cells, laid out
// exactly as the cells themselves.
void PlaceMasks(Image& image);

}  // namespace platform
