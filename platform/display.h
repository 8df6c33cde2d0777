// The display Graphics opened: a window, an offscreen surface, or nothing.
#pragma once

#include <cstdint>

#include "platform/renderer.h"

namespace platform {

// The renderer to draw with; nullptr in Sink mode or before Graphics.
Renderer* CurrentRenderer();
// Changes whenever a renderer is made, so textures of an older one are
// known to be gone.
uint64_t RendererGeneration();
int ScreenWidth();
int ScreenHeight();
void ClearBackBuffer();  // to the clear colour, unrecorded
void CloseDisplay();
void ResetFlips();  // flip count 0, no hook

}  // namespace platform
