// Graphics, Cls and the three ways of having a display.
#include "platform/display.h"

#include <memory>

#include "platform/audio_output.h"
#include "platform/draw_state.h"
#include "platform/events.h"
#include "platform/pacing.h"
#include "platform/record.h"
#include "platform/testing.h"

namespace pt = platform_testing;

namespace platform {

namespace {

pt::DisplayMode mode = pt::DisplayMode::Window;
std::unique_ptr<Renderer> renderer;
// CloseDisplay adds one each time, and Graphics always closes first, so each renderer it opens
// sees a number no earlier renderer had.
uint64_t generation = 0;
// Graphics sets these before opening, even in Sink mode, and leaves them set if the open fails.
int screen_width = 1024;
int screen_height = 768;

bool OpenOffscreen(int width, int height) {
  renderer = OpenOffscreenRenderer(width, height);
  return renderer != nullptr;
}

// Pacing, pointer visibility and audio are started only once a window renderer exists, so a failed
// window starts none of them.
bool OpenWindow(int width, int height, int depth, int hertz) {
  bool vsync = false;
  renderer = OpenWindowRenderer(width, height, depth != 0, hertz, vsync);
  if (!renderer) return false;
  StartPacing(hertz, vsync);
  ApplyPointerVisibility();
  OpenAudioOutput();
  return true;
}

bool Open(int width, int height, int depth, int hertz) {
  switch (mode) {
    // Nothing is opened and the call succeeds, so CurrentRenderer stays nullptr and draw calls are
    // only recorded.
    case pt::DisplayMode::Sink: return true;
    case pt::DisplayMode::Offscreen: return OpenOffscreen(width, height);
    case pt::DisplayMode::Window: return OpenWindow(width, height, depth, hertz);
  }
  // Reached only by a value outside the three modes.
  return false;
}

}  // namespace

Renderer* CurrentRenderer() { return renderer.get(); }
uint64_t RendererGeneration() { return generation; }
int ScreenWidth() { return screen_width; }
int ScreenHeight() { return screen_height; }

void ClearBackBuffer() {
  if (!renderer) return;
  const Colour c = ClsColour();
  renderer->Clear(c.red, c.green, c.blue);
}

// Bumping the generation after the reset tells the atlas that every texture of the old renderer is
// gone.
void CloseDisplay() {
  renderer.reset();
  ++generation;
}

}  // namespace platform

// The old display is closed and the draw state reset before the size is checked, so a call with a
// zero or negative side returns 0 and leaves no display. A failed open closes again and also
// returns 0.
int Graphics(int width, int height, int depth, int hertz, int /*flags*/) {
  platform::CloseDisplay();
  platform::ResetDrawState();
  if (width <= 0 || height <= 0) return 0;
  platform::screen_width = width;
  platform::screen_height = height;
  if (!platform::Open(width, height, depth, hertz)) {
    platform::CloseDisplay();
    return 0;
  }
  platform::ClearBackBuffer();
  return 1;
}

void Cls() {
  // Recorded even when there is no renderer to clear.
  platform::Record(platform::Call(pt::DrawOp::Cls));
  platform::ClearBackBuffer();
}

void pt::SetDisplayMode(DisplayMode m) { platform::mode = m; }
pt::DisplayMode pt::GetDisplayMode() { return platform::mode; }
