// Windows bitmaps: 24-bit, 32-bit (plain or with channel masks) and 8-bit
// paletted, bottom-up or top-down, uncompressed.
#include "platform/picture.h"

#include <algorithm>
#include <bit>

namespace platform {

namespace {

constexpr int kMaxSide = kMaxPictureSide;
constexpr uint32_t kPlain = 0, kBitFields = 3;

struct Header {
  uint32_t offset, infoSize, compression;
  int width, height, bits;
  bool topDown;
  uint32_t masks[4] = {0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000};  // r, g, b, a
};

LoadResult ReadHeader(const Bytes& b, Header& h) {
  if (b.size() < 54) return LoadResult::Truncated;
  h.offset = LittleEndian(b, 10, 4);
  h.infoSize = LittleEndian(b, 14, 4);
  if (h.infoSize < 40) return LoadResult::Damaged;
  if (14 + size_t(h.infoSize) > b.size()) return LoadResult::Truncated;
  h.width = static_cast<int32_t>(LittleEndian(b, 18, 4));
  const int64_t height = static_cast<int32_t>(LittleEndian(b, 22, 4));
  h.topDown = height < 0;
  h.height = static_cast<int>(std::min<int64_t>(height < 0 ? -height : height, kMaxSide + 1));
  h.bits = static_cast<int>(LittleEndian(b, 28, 2));
  h.compression = LittleEndian(b, 30, 4);
  if (h.compression == kBitFields) {
    // The masks follow the 40-byte core of the header, inside it or after it.
    const size_t at = 54;
    if (at + 16 > b.size()) return LoadResult::Truncated;
    for (int i = 0; i < 3; ++i) h.masks[i] = LittleEndian(b, at + 4 * i, 4);
    h.masks[3] = h.infoSize >= 56 || at + 16 <= h.offset ? LittleEndian(b, at + 12, 4) : 0;
  }
  if (h.width <= 0 || h.height <= 0) return LoadResult::Damaged;
  if (h.width > kMaxSide || h.height > kMaxSide) return LoadResult::TooLarge;
  const bool known = (h.compression == kPlain || (h.compression == kBitFields && h.bits == 32)) &&
                     (h.bits == 8 || h.bits == 24 || h.bits == 32);
  return known ? LoadResult::Loaded : LoadResult::PictureVariant;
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
  if (h.bits == 32) return Pixel32(h, LittleEndian(b, at, 4));
  if (h.bits == 24) return 0xFF000000u | LittleEndian(b, at, 3);
  const size_t palette = 14 + h.infoSize + 4 * size_t(b[at]);
  return palette + 3 < h.offset ? 0xFF000000u | LittleEndian(b, palette, 3) : 0xFF000000u;
}

}  // namespace

LoadResult DecodeBmp(const Bytes& file, Picture& out) {
  Header h;
  if (const LoadResult header = ReadHeader(file, h); header != LoadResult::Loaded) return header;
  const size_t row = (size_t(h.width) * h.bits / 8 + 3) & ~size_t(3);
  if (h.offset < 14 + h.infoSize) return LoadResult::Damaged;
  if (h.offset + row * h.height > file.size()) return LoadResult::Truncated;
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
  return LoadResult::Loaded;
}

}  // namespace platform
