#include "platform/textures.h"

#include <SDL.h>

#include "platform/atlas.h"
#include "platform/display.h"
#include "platform/font.h"

namespace platform {

namespace {

SDL_Texture* MakeTexture(const std::vector<uint32_t>& argb, int width, int height,
                         bool filtered) {
  SDL_Texture* t = SDL_CreateTexture(Renderer(), SDL_PIXELFORMAT_ARGB8888,
                                     SDL_TEXTUREACCESS_STATIC, width, height);
  if (!t) return nullptr;
  SDL_UpdateTexture(t, nullptr, argb.data(), width * 4);
  SDL_SetTextureScaleMode(t, filtered ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
  return t;
}

std::vector<uint32_t> FontPixels() {
  std::vector<uint32_t> pixels(128 * 256, 0);
  for (int c = 0; c < 256; ++c)
    for (int row = 0; row < 16; ++row)
      for (int col = 0; col < 8; ++col)
        if (kFontGlyphs[c][row] & (0x80 >> col))
          pixels[(c / 16 * 16 + row) * 128 + c % 16 * 8 + col] = 0xFFFFFFFFu;
  return pixels;
}

SDL_Texture* font_texture = nullptr;
uint64_t font_generation = 0;

}  // namespace

CellSource CellTexture(Image& image, int frame, bool mask) {
  // The old renderer destroyed its textures along with itself.
  if (image.cells[frame].generation != RendererGeneration()) PlaceCells(image);
  if (mask && !image.cells[frame].mask) PlaceMasks(image);
  const Image::Cell& cell = image.cells[frame];
  return {mask ? cell.mask : cell.texture, {cell.left, cell.top, image.width, image.height}};
}

SDL_Texture* FontTexture() {
  if (font_generation != RendererGeneration() || !font_texture) {
    font_texture = MakeTexture(FontPixels(), 128, 256, false);
    font_generation = RendererGeneration();
  }
  return font_texture;
}

}  // namespace platform
