// Reading the back buffer back, for tests and screenshots.
#include <SDL.h>

#include "platform/display.h"
#include "platform/testing.h"

std::vector<uint32_t> platform_testing::ReadPixels() {
  SDL_Renderer* r = platform::Renderer();
  if (GetDisplayMode() != DisplayMode::Offscreen || !r) return {};
  const int w = platform::ScreenWidth(), h = platform::ScreenHeight();
  std::vector<uint32_t> pixels(static_cast<size_t>(w) * h);
  if (SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), w * 4) != 0)
    return {};
  return pixels;
}

bool platform_testing::SaveScreenshot(const std::string&) { return false; }
