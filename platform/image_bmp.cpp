// Windows bitmaps: 24-bit, 32-bit (plain or with channel masks) and 8-bit
// paletted, bottom-up or top-down, uncompressed.
#include "platform/picture.h"

#include <algorithm>
#include <bit>

namespace platform {

namespace {

constexpr int kMaxSide = 16384;
constexpr uint32_t kPlain = 0, kBitFields = 3;

uint32_t Le(const Bytes& b, size_t at, int bytes) {
  uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = v << 8 | b[at + i];
  return v;
}

struct Header {
  uint32_t offset, infoSize, compression;
  int width, height, bits;
  bool topDown;
  uint32_t masks[4] = {0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000};  // r, g, b, a
};

bool ReadHeader(const Bytes& b, Header& h) {
  if (b.size() < 54) return false;
  h.offset = Le(b, 10, 4);
  h.infoSize = Le(b, 14, 4);
  if (h.infoSize < 40 || 14 + size_t(h.infoSize) > b.size()) return false;
  h.width = static_cast<int32_t>(Le(b, 18, 4));
  const int64_t height = static_cast<int32_t>(Le(b, 22, 4));
  h.topDown = height < 0;
  h.height = static_cast<int>(std::min<int64_t>(height < 0 ? -height : height, kMaxSide + 1));
  h.bits = static_cast<int>(Le(b, 28, 2));
  h.compression = Le(b, 30, 4);
  if (h.compression == kBitFields) {
    // The masks follow the 40-byte core of the header, inside it or after it.
    const size_t at = 54;
    if (at + 16 > b.size()) return false;
    for (int i = 0; i < 3; ++i) h.masks[i] = Le(b, at + 4 * i, 4);
    h.masks[3] = h.infoSize >= 56 || at + 16 <= h.offset ? Le(b, at + 12, 4) : 0;
  }
  return h.width > 0 && h.width <= kMaxSide && h.height > 0 && h.height <= kMaxSide &&
         (h.compression == kPlain || (h.compression == kBitFields && h.bits == 32)) &&
         (h.bits == 8 || h.bits == 24 || h.bits == 32);
}

// Scales the bits under `mask` to 0..255.
uint32_t Channel(uint32_t pixel, uint32_t mask) {
  if (mask == 0) return 0;
  const uint32_t value = (pixel & mask) >> std::countr_zero(mask);
  const uint32_t top = mask >> std::countr_zero(mask);
  return top == 255 ? value : value * 255 / top;
}

uint32_t Pixel32(const Header& h, uint32_t raw) {
  return Channel(raw, h.masks[3]) << 24 | Channel(raw, h.masks[0]) << 16 |
         Channel(raw, h.masks[1]) << 8 | Channel(raw, h.masks[2]);
}

uint32_t PixelAt(const Bytes& b, const Header& h, size_t at) {
  if (h.bits == 32) return Pixel32(h, Le(b, at, 4));
  if (h.bits == 24) return 0xFF000000u | Le(b, at, 3);
  const size_t palette = 14 + h.infoSize + 4 * size_t(b[at]);
  return palette + 3 < h.offset ? 0xFF000000u | Le(b, palette, 3) : 0xFF000000u;
}

// A 32-bit file whose alpha is zero everywhere is really colour without
// alpha: show it opaque, and let black be its transparency like 24-bit.
void DropUnusedAlpha(Picture& p) {
  for (uint32_t px : p.argb)
    if (px >> 24) return;
  for (uint32_t& px : p.argb) px |= 0xFF000000u;
  p.hasAlpha = false;
}

}  // namespace

bool DecodeBmp(const Bytes& file, Picture& out) {
  Header h;
  if (!ReadHeader(file, h)) return false;
  const size_t row = (size_t(h.width) * h.bits / 8 + 3) & ~size_t(3);
  if (h.offset < 14 + h.infoSize || h.offset + row * h.height > file.size()) return false;
  Picture p;
  p.width = h.width;
  p.height = h.height;
  p.hasAlpha = h.bits == 32 && h.masks[3] != 0;
  p.argb.resize(size_t(h.width) * h.height);
  for (int y = 0; y < h.height; ++y) {
    const size_t start = h.offset + row * (h.topDown ? y : h.height - 1 - y);
    for (int x = 0; x < h.width; ++x)
      p.argb[size_t(y) * h.width + x] = PixelAt(file, h, start + size_t(x) * h.bits / 8);
  }
  if (p.hasAlpha) DropUnusedAlpha(p);
  out = std::move(p);
  return true;
}

}  // namespace platform
