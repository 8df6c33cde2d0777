// The renderer on SDL2's SDL_Renderer, and the window it draws on: OpenGL
// where the machine has it, SDL's software renderer otherwise and offscreen.
#include <SDL.h>

#include <algorithm>
#include <cmath>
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

bool batchedQuads = true;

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
    if (texture == batchId_) Flush();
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
    if (!software_ && batchedQuads) {
      Batch(texture, t, source, quad, paint);
      return;
    }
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
    if (double(dst.w) * dst.h > kMaxTurnedPixels) return;
    const SDL_FPoint centre = {quad.centreX, quad.centreY};
    SDL_RenderCopyExF(renderer_, t, &src, &dst, quad.angle, &centre,
                      static_cast<SDL_RendererFlip>(flip));
  }

  void FillRect(float x, float y, float width, float height, const Paint& paint) override {
    Flush();
    UsePaint(paint);
    const SDL_FRect rect = {x, y, width, height};
    SDL_RenderFillRectF(renderer_, &rect);
  }

  void DrawPoints(const PixelPoint* points, int count, const Paint& paint) override {
    static_assert(sizeof(PixelPoint) == sizeof(SDL_Point));
    Flush();
    UsePaint(paint);
    SDL_RenderDrawPoints(renderer_, reinterpret_cast<const SDL_Point*>(points), count);
  }

  void Clear(uint8_t red, uint8_t green, uint8_t blue) override {
    Flush();
    UsePaint({BlendMode::None, red, green, blue, 255});
    SDL_RenderClear(renderer_);
  }

  void Present() override {
    Flush();
    SDL_RenderPresent(renderer_);
  }

  bool ReadPixels(const PixelRect* area, uint32_t* argb, int rowPixels) override {
    Flush();
    const SDL_Rect rect = area ? SdlRect(*area) : SDL_Rect{};
    return SDL_RenderReadPixels(renderer_, area ? &rect : nullptr, SDL_PIXELFORMAT_ARGB8888, argb,
                                rowPixels * 4) == 0;
  }

 private:
  // Textured quads in a row that share a texture and a blend mode go to the
  // renderer as one list of triangles: on OpenGL each separate copy costs a
  // draw call of its own, which dominates a crowded frame. The corners are
  // worked out as SDL works out a copy's, so the pixels are the same.
  void Batch(TextureId id, SDL_Texture* t, const PixelRect& source, const Quad& quad,
             const Paint& paint) {
    const SDL_BlendMode blend = SdlBlend(paint.mode);
    if (id != batchId_ || blend != batchBlend_) {
      Flush();
      batchId_ = id;
      batchTexture_ = t;
      batchBlend_ = blend;
      SDL_QueryTexture(t, nullptr, nullptr, &batchWidth_, &batchHeight_);
    }
    float u0 = float(source.x) / batchWidth_, u1 = float(source.x + source.width) / batchWidth_;
    float v0 = float(source.y) / batchHeight_, v1 = float(source.y + source.height) / batchHeight_;
    if (quad.flipX) std::swap(u0, u1);
    if (quad.flipY) std::swap(v0, v1);
    const SDL_Color colour = {paint.red, paint.green, paint.blue, paint.alpha};
    const int first = static_cast<int>(vertices_.size());
    if (quad.angle == 0) {
      const float x0 = quad.x, x1 = quad.x + quad.width;
      const float y0 = quad.y, y1 = quad.y + quad.height;
      vertices_.push_back({{x0, y0}, colour, {u0, v0}});
      vertices_.push_back({{x1, y0}, colour, {u1, v0}});
      vertices_.push_back({{x0, y1}, colour, {u0, v1}});
      vertices_.push_back({{x1, y1}, colour, {u1, v1}});
    } else {
      const float radians = static_cast<float>((M_PI / 180.0) * quad.angle);
      const float s = std::sin(radians), c = std::cos(radians);
      const float minX = -quad.centreX, maxX = quad.width - quad.centreX;
      const float minY = -quad.centreY, maxY = quad.height - quad.centreY;
      const float cx = quad.centreX + quad.x, cy = quad.centreY + quad.y;
      auto corner = [&](float px, float py, float u, float v) {
        vertices_.push_back({{px * c - py * s + cx, px * s + py * c + cy}, colour, {u, v}});
      };
      corner(minX, minY, u0, v0);
      corner(maxX, minY, u1, v0);
      corner(minX, maxY, u0, v1);
      corner(maxX, maxY, u1, v1);
    }
    for (int k : {0, 1, 2, 1, 2, 3}) indices_.push_back(first + k);
  }

  void Flush() {
    if (indices_.empty()) return;
    SDL_SetTextureBlendMode(batchTexture_, batchBlend_);
    SDL_SetTextureColorMod(batchTexture_, 255, 255, 255);
    SDL_SetTextureAlphaMod(batchTexture_, 255);
    SDL_RenderGeometry(renderer_, batchTexture_, vertices_.data(),
                       static_cast<int>(vertices_.size()), indices_.data(),
                       static_cast<int>(indices_.size()));
    vertices_.clear();
    indices_.clear();
  }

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
  // The batch waiting to be drawn; its storage is kept from frame to frame.
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  TextureId batchId_ = 0;
  SDL_Texture* batchTexture_ = nullptr;
  SDL_BlendMode batchBlend_ = SDL_BLENDMODE_NONE;
  int batchWidth_ = 1, batchHeight_ = 1;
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

void SetBatchedQuads(bool on) { batchedQuads = on; }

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
