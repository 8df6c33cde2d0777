/*
 * Creates renderer textures lazily: image cells and the built-in font are made the first time they
 * are asked for. They are remade whenever the renderer generation they were made under differs
 * from the current one.
 */
#include "platform/textures.h"

#include "platform/atlas.h"
#include "platform/display.h"
#include "platform/font.h"

namespace platform {

namespace {

TextureId MakeTexture(const std::vector<uint32_t>& argb, int width, int height, bool filtered) {
  const TextureId t = CurrentRenderer()->CreateTexture(width, height, filtered);
  // The upload happens only when creation succeeded; a 0 id is passed back unchanged.
  if (t) CurrentRenderer()->UpdateTexture(t, {0, 0, width, height}, argb.data());
  return t;
}

std::vector<uint32_t> FontPixels() {
  // The texture is 128 by 256 pixels, so 16 glyphs of 8 pixels fit across and 16 glyphs of 16 rows
  // fit down.
  std::vector<uint32_t> pixels(128 * 256, 0);
  for (int c = 0; c < 256; ++c)
    for (int row = 0; row < 16; ++row)
      for (int col = 0; col < 8; ++col)
        if (kFontGlyphs[c][row] & (0x80 >> col))
          pixels[(c / 16 * 16 + row) * 128 + c % 16 * 8 + col] = 0xFFFFFFFFu;
  return pixels;
}

TextureId font_texture = 0;
uint64_t font_generation = 0;

}  // namespace

CellSource CellTexture(Image& image, int frame, bool mask) {
  // The old renderer destroyed its textures along with itself.
  if (image.cells[frame].generation != RendererGeneration()) PlaceCells(image);
  // Masks are built only when a masked draw first needs one.
  if (mask && !image.cells[frame].mask) PlaceMasks(image);
  const Image::Cell& cell = image.cells[frame];
  return {mask ? cell.mask : cell.texture, {cell.left, cell.top, image.width, image.height}};
}

TextureId FontTexture() {
  // A zero texture is also retried, so a refused creation is attempted again on the next call.
  if (font_generation != RendererGeneration() || !font_texture) {
    font_texture = MakeTexture(FontPixels(), 128, 256, false);
    font_generation = RendererGeneration();
  }
  return font_texture;
}

}  // namespace platform
