/*
 * Draws text onto an image with a console bitmap font read once, on first use, from a gzipped
 * file. The file is inflated whole, and its header is recognised in either a 4-byte or a 32-byte
 * layout. Glyph count, size and data offset are taken from that header. Any failure leaves an
 * empty font, and drawing then does nothing. Each byte of text selects one glyph, whose set bits
 * are painted as single pixels, most significant bit leftmost.
 */
#include "sheet_font.h"

#include <zlib.h>

#include <cstdint>
#include <mutex>
#include <vector>

namespace assetgen {
namespace {

struct Font {
  int glyphs = 0, height = 0, width = 0, stride = 0, offset = 0;
  std::vector<uint8_t> data;
};

uint32_t le32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24; }

// PC Screen Font (version 1 or 2), gzipped, as the console-font package ships it.
Font load_font() {
  Font f;
  gzFile gz = gzopen("/usr/share/consolefonts/spleen-8x16.psfu.gz", "rb");
  if (!gz) return f;
  uint8_t buf[65536];
  int n;
  while ((n = gzread(gz, buf, sizeof buf)) > 0) f.data.insert(f.data.end(), buf, buf + n);
  gzclose(gz);
  if (f.data.size() >= 4 && f.data[0] == 0x36 && f.data[1] == 0x04) {
    f.offset = 4;
    f.glyphs = (f.data[2] & 1) ? 512 : 256;
    f.height = f.data[3];
    f.width = 8;
  } else if (f.data.size() >= 32 && le32(&f.data[0]) == 0x864AB572u) {
    f.offset = int(le32(&f.data[8]));
    f.glyphs = int(le32(&f.data[16]));
    f.height = int(le32(&f.data[24]));
    f.width = int(le32(&f.data[28]));
  } else {
    return Font{};
  }
  // Bytes per glyph row, rounded up: a width of 8 gives 1 and a width of 12 gives 2.
  f.stride = (f.width + 7) / 8;
  // Rejects data too short to hold every glyph, so later indexing stays inside data.
  if (f.data.size() < size_t(f.offset) + size_t(f.glyphs) * f.stride * f.height) return Font{};
  return f;
}

const Font& font() {
  static std::once_flag once;
  static Font f;
  // Loads at most once, even when several threads draw text at the same time.
  std::call_once(once, [] { f = load_font(); });
  return f;
}

}  // namespace

void draw_text(Image& img, const std::string& text, int x, int y, Rgb colour, float alpha) {
  const Font& f = font();
  if (f.glyphs == 0) return;
  for (unsigned char ch : text) {
    // Bytes past the glyph count draw nothing but still advance the pen.
    if (ch < f.glyphs) {
      const uint8_t* g = &f.data[size_t(f.offset) + size_t(ch) * f.stride * f.height];
      for (int row = 0; row < f.height; ++row)
        for (int col = 0; col < f.width; ++col)
          if (g[row * f.stride + col / 8] & (0x80 >> (col % 8)))
            img.put(x + col, y + row, premul(colour, alpha));
    }
    x += f.width;
  }
}

}  // namespace assetgen
