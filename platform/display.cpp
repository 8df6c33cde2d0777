// Graphics, Cls and the three ways of having a display.
#include "platform/display.h"

#include <SDL.h>

#include <string>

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
SDL_Window* window = nullptr;
SDL_Surface* surface = nullptr;  // Offscreen mode's back buffer
SDL_Renderer* renderer = nullptr;
uint64_t generation = 0;
int screen_width = 1024;
int screen_height = 768;

bool OpenOffscreen(int width, int height) {
  surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) return false;
  renderer = SDL_CreateSoftwareRenderer(surface);
  return renderer != nullptr;
}

// Vsync only helps when the screen refreshes at the rate asked for.
bool ScreenRunsAt(int hertz) {
  SDL_DisplayMode desktop;
  return SDL_GetDesktopDisplayMode(0, &desktop) == 0 && desktop.refresh_rate == hertz;
}

// With no display SDL falls back to drivers that show nothing and read no
// keys: a window there could never be seen or closed. Only take them when
// asked for by name.
bool RealVideo() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (SDL_getenv("SDL_VIDEODRIVER") || !driver) return driver != nullptr;
  const std::string name = driver;
  return name != "offscreen" && name != "dummy" && name != "evdev";
}

bool OpenWindow(int width, int height, int depth, int hertz) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
  if (!RealVideo()) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
  const Uint32 flags = depth != 0 ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0;
  window = SDL_CreateWindow("Voidgate", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                            height, flags);
  if (!window) return false;
  const bool vsync = ScreenRunsAt(hertz);
  renderer = SDL_CreateRenderer(window, -1, vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer) return false;
  // Game pixels everywhere: drawing and pointer positions alike.
  SDL_RenderSetLogicalSize(renderer, width, height);
  StartPacing(hertz, vsync);
  ApplyPointerVisibility();
  OpenAudioOutput();
  return true;
}

bool Open(int width, int height, int depth, int hertz) {
  switch (mode) {
    case pt::DisplayMode::Sink: return true;
    case pt::DisplayMode::Offscreen: return OpenOffscreen(width, height);
    case pt::DisplayMode::Window: return OpenWindow(width, height, depth, hertz);
  }
  return false;
}

}  // namespace

SDL_Renderer* Renderer() { return renderer; }
uint64_t RendererGeneration() { return generation; }
int ScreenWidth() { return screen_width; }
int ScreenHeight() { return screen_height; }

void ClearBackBuffer() {
  if (!renderer) return;
  const Colour c = ClsColour();
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer, c.red, c.green, c.blue, 255);
  SDL_RenderClear(renderer);
}

void CloseDisplay() {
  if (renderer) SDL_DestroyRenderer(renderer);  // takes its textures with it
  if (surface) SDL_FreeSurface(surface);
  if (window) SDL_DestroyWindow(window);
  renderer = nullptr;
  surface = nullptr;
  window = nullptr;
  ++generation;
}

}  // namespace platform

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
  platform::Record(platform::Call(pt::DrawOp::Cls));
  platform::ClearBackBuffer();
}

void pt::SetDisplayMode(DisplayMode m) { platform::mode = m; }
pt::DisplayMode pt::GetDisplayMode() { return platform::mode; }
