// SDL's own clipping, which is plain geometry and touches no renderer: lines
// keep landing on the pixels they always have, whichever renderer draws them.
#include "platform/line_clip.h"

#include <SDL.h>

namespace platform {

bool ClipLine(const PixelRect& rect, int& x1, int& y1, int& x2, int& y2) {
  const SDL_Rect r = {rect.x, rect.y, rect.width, rect.height};
  return SDL_IntersectRectAndLine(&r, &x1, &y1, &x2, &y2) == SDL_TRUE;
}

}  // namespace platform
