// The renderer on SDL2's SDL_Renderer, and the window it draws on: OpenGL
// where the machine has it, SDL's software renderer otherwise and offscreen.
#include <SDL.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/renderer.h"

namespace platform {

namespace {

constexpr SDL_BlendMode kSdlBlend[] = {SDL_BLENDMODE_NONE, SDL_BLENDMODE_BLEND, SDL_BLENDMODE_ADD,
                                       SDL_BLENDMODE_MOD};

SDL_BlendMode SdlBlend(BlendMode mode) { return kSdlBlend[static_cast<int>(mode)]; }

SDL_Rect SdlRect(const PixelRect& r) { return {r.x, r.y, r.width, r.height}; }

// The software renderer turns a picture through a scratch copy of its full
// drawn size; past this it would want gigabytes.
constexpr double kMaxTurnedPixels = 4096.0 * 4096.0;

class SdlRenderer final : public Renderer {
 public:
  SdlRenderer(SDL_Renderer* renderer, SDL_Surface* surface, SDL_Window* window)
      : renderer_(renderer), surface_(surface), window_(window) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) == 0) {
      software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
      if (info.max_texture_width > 0) maxSide_ = std::min(maxSide_, info.max_texture_width);
      if (info.max_texture_height > 0) maxSide_ = std::min(maxSide_, info.max_texture_height);
    }
  }

  ~SdlRenderer() override {
    SDL_DestroyRenderer(renderer_);  // takes its textures with it
    if (surface_) SDL_FreeSurface(surface_);
    if (window_) SDL_DestroyWindow(window_);
  }

  TextureId CreateTexture(int width, int height, bool filtered) override {
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                       SDL_TEXTUREACCESS_STATIC, width, height);
    if (!t) return 0;
    SDL_SetTextureScaleMode(t, filtered ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    textures_.push_back(t);
    return static_cast<TextureId>(textures_.size());
  }

  void UpdateTexture(TextureId texture, const PixelRect& area, const uint32_t* argb) override {
    if (SDL_Texture* t = Find(texture)) {
      const SDL_Rect rect = SdlRect(area);
      SDL_UpdateTexture(t, &rect, argb, area.width * 4);
    }
  }

  int MaxTextureSide() override { return maxSide_; }

  void DrawTexture(TextureId texture, const PixelRect& source, const Quad& quad,
                   const Paint& paint) override {
    SDL_Texture* t = Find(texture);
    if (!t) return;
    SDL_SetTextureBlendMode(t, SdlBlend(paint.mode));
    SDL_SetTextureColorMod(t, paint.red, paint.green, paint.blue);
    SDL_SetTextureAlphaMod(t, paint.alpha);
    const SDL_Rect src = SdlRect(source);
    const SDL_FRect dst = {quad.x, quad.y, quad.width, quad.height};
    const int flip = (quad.flipX ? SDL_FLIP_HORIZONTAL : 0) | (quad.flipY ? SDL_FLIP_VERTICAL : 0);
    if (quad.angle == 0 && flip == 0) {
      SDL_RenderCopyF(renderer_, t, &src, &dst);
      return;
    }
    if (double(dst.w) * dst.h > kMaxTurnedPixels && software_) return;
    const SDL_FPoint centre = {quad.centreX, quad.centreY};
    SDL_RenderCopyExF(renderer_, t, &src, &dst, quad.angle, &centre,
                      static_cast<SDL_RendererFlip>(flip));
  }

  void FillRect(float x, float y, float width, float height, const Paint& paint) override {
    UsePaint(paint);
    const SDL_FRect rect = {x, y, width, height};
    SDL_RenderFillRectF(renderer_, &rect);
  }

  void DrawPoints(const PixelPoint* points, int count, const Paint& paint) override {
    static_assert(sizeof(PixelPoint) == sizeof(SDL_Point));
    UsePaint(paint);
    SDL_RenderDrawPoints(renderer_, reinterpret_cast<const SDL_Point*>(points), count);
  }

  void Clear(uint8_t red, uint8_t green, uint8_t blue) override {
    UsePaint({BlendMode::None, red, green, blue, 255});
    SDL_RenderClear(renderer_);
  }

  void Present() override { SDL_RenderPresent(renderer_); }

  bool ReadPixels(const PixelRect* area, uint32_t* argb, int rowPixels) override {
    const SDL_Rect rect = area ? SdlRect(*area) : SDL_Rect{};
    return SDL_RenderReadPixels(renderer_, area ? &rect : nullptr, SDL_PIXELFORMAT_ARGB8888, argb,
                                rowPixels * 4) == 0;
  }

 private:
  SDL_Texture* Find(TextureId texture) const {
    return texture > 0 && texture <= textures_.size() ? textures_[texture - 1] : nullptr;
  }

  void UsePaint(const Paint& paint) {
    SDL_SetRenderDrawBlendMode(renderer_, SdlBlend(paint.mode));
    SDL_SetRenderDrawColor(renderer_, paint.red, paint.green, paint.blue, paint.alpha);
  }

  SDL_Renderer* renderer_;
  SDL_Surface* surface_;  // the offscreen back buffer, if any
  SDL_Window* window_;
  std::vector<SDL_Texture*> textures_;  // texture n at n - 1
  bool software_ = false;
  int maxSide_ = 1 << 30;
};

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

}  // namespace

std::unique_ptr<Renderer> OpenWindowRenderer(int width, int height, bool fullScreen, int hertz,
                                             bool& vsync) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return nullptr;
  if (!RealVideo()) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
  const Uint32 flags = fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0;
  SDL_Window* window = SDL_CreateWindow("Voidgate", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        width, height, flags);
  if (!window) return nullptr;
  vsync = ScreenRunsAt(hertz);
  SDL_Renderer* r = SDL_CreateRenderer(window, -1, vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
  if (!r) r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!r) {
    SDL_DestroyWindow(window);
    return nullptr;
  }
  // Game pixels everywhere: drawing and pointer positions alike.
  SDL_RenderSetLogicalSize(r, width, height);
  return std::make_unique<SdlRenderer>(r, nullptr, window);
}

std::unique_ptr<Renderer> OpenOffscreenRenderer(int width, int height) {
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) return nullptr;
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
  if (!r) {
    SDL_FreeSurface(surface);
    return nullptr;
  }
  return std::make_unique<SdlRenderer>(r, surface, nullptr);
}

}  // namespace platform
