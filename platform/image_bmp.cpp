// Windows and OS/2 bitmaps. 16-, 24- and 32-bit pictures with a Windows
// header are read here, channel masks and all; the other kinds a paint
// program writes (1-, 4- and 8-bit palettes, run-length encoded or not, and
// OS/2 headers) are read by SDL, once the header's claims are checked
// against what the file holds.
#include <SDL.h>

#include <algorithm>
#include <bit>
#include <memory>

#include "platform/picture.h"

namespace platform {

namespace {

constexpr int kMaxSide = kMaxPictureSide;
constexpr uint32_t kPlain = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3;
constexpr uint32_t kCoreHeader = 12;  // OS/2 1.x: 16-bit sides, no compression
// A run of the run-length codes is two bytes for at most 255 pixels; the
// codes that skip pixels write none.
constexpr uint64_t kMostRunPixels = 255;
// Plain 16-bit pixels: five bits each of red, green and blue.
constexpr uint32_t k555[4] = {0x7C00, 0x03E0, 0x001F, 0};

struct Header {
  uint32_t offset, infoSize, compression = kPlain;
  int width, height, bits;
  bool topDown = false;
  uint32_t masks[4] = {0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000};  // r, g, b, a
};

void ReadSides(const Bytes& b, Header& h) {
  if (h.infoSize == kCoreHeader) {
    h.width = static_cast<int>(LittleEndian(b, 18, 2));
    h.height = static_cast<int>(LittleEndian(b, 20, 2));
    h.bits = static_cast<int>(LittleEndian(b, 24, 2));
    return;
  }
  h.width = static_cast<int32_t>(LittleEndian(b, 18, 4));
  const int64_t height = static_cast<int32_t>(LittleEndian(b, 22, 4));
  h.topDown = height < 0;
  h.height = static_cast<int>(std::min<int64_t>(height < 0 ? -height : height, kMaxSide + 1));
  h.bits = static_cast<int>(LittleEndian(b, 28, 2));
  h.compression = LittleEndian(b, 30, 4);
}

bool KnownKind(const Header& h) {
  switch (h.compression) {
    case kPlain:
      return h.bits == 1 || h.bits == 4 || h.bits == 8 || h.bits == 16 || h.bits == 24 ||
             h.bits == 32;
    case kRle8: return h.bits == 8;
    case kRle4: return h.bits == 4;
    case kBitFields: return h.bits == 16 || h.bits == 32;
  }
  return false;
}

LoadResult ReadHeader(const Bytes& b, Header& h) {
  if (b.size() < 26) return LoadResult::Truncated;
  h.offset = LittleEndian(b, 10, 4);
  h.infoSize = LittleEndian(b, 14, 4);
  if (h.infoSize != kCoreHeader && h.infoSize < 40) return LoadResult::Damaged;
  if (14 + size_t(h.infoSize) > b.size()) return LoadResult::Truncated;
  ReadSides(b, h);
  if (h.bits == 16) std::copy(std::begin(k555), std::end(k555), h.masks);
  if (h.compression == kBitFields) {
    // The masks follow the 40-byte core of the header, inside it or after it.
    const size_t at = 54;
    if (at + 16 > b.size()) return LoadResult::Truncated;
    for (int i = 0; i < 3; ++i) h.masks[i] = LittleEndian(b, at + 4 * i, 4);
    h.masks[3] = h.infoSize >= 56 || at + 16 <= h.offset ? LittleEndian(b, at + 12, 4) : 0;
  }
  if (h.width <= 0 || h.height <= 0) return LoadResult::Damaged;
  if (h.width > kMaxSide || h.height > kMaxSide) return LoadResult::TooLarge;
  if (h.offset < 14 + h.infoSize) return LoadResult::Damaged;
  return KnownKind(h) ? LoadResult::Loaded : LoadResult::PictureVariant;
}

// Checked before anything is reserved for the pixels.
LoadResult CheckPixelBytes(const Bytes& b, const Header& h) {
  if (h.offset > b.size()) return LoadResult::Truncated;
  const uint64_t held = b.size() - h.offset;
  if (h.compression == kRle8 || h.compression == kRle4)
    return uint64_t(h.width) * h.height <= held / 2 * kMostRunPixels ? LoadResult::Loaded
                                                                     : LoadResult::Truncated;
  const uint64_t row = (uint64_t(h.width) * h.bits + 31) / 32 * 4;
  return row * h.height <= held ? LoadResult::Loaded : LoadResult::Truncated;
}

// Scales the bits under `mask` to 0..255.
uint32_t Channel(uint32_t pixel, uint32_t mask) {
  if (mask == 0) return 0;
  const uint64_t value = (pixel & mask) >> std::countr_zero(mask);
  const uint64_t top = mask >> std::countr_zero(mask);
  return static_cast<uint32_t>(value * 255 / top);
}

uint32_t PixelOfMasks(const Header& h, uint32_t raw) {
  return Channel(raw, h.masks[3]) << 24 | Channel(raw, h.masks[0]) << 16 |
         Channel(raw, h.masks[1]) << 8 | Channel(raw, h.masks[2]);
}

LoadResult DecodeTrueColour(const Bytes& file, const Header& h, Picture& p) {
  const size_t row = (size_t(h.width) * h.bits / 8 + 3) & ~size_t(3);
  p.width = h.width;
  p.height = h.height;
  p.hasAlpha = h.bits != 24 && h.masks[3] != 0;
  p.argb.resize(size_t(h.width) * h.height);
  const uint32_t opaque = p.hasAlpha ? 0 : 0xFF000000u;
  for (int y = 0; y < h.height; ++y) {
    const size_t start = h.offset + row * (h.topDown ? y : h.height - 1 - y);
    for (int x = 0; x < h.width; ++x) {
      const size_t at = start + size_t(x) * h.bits / 8;
      p.argb[size_t(y) * h.width + x] =
          opaque | (h.bits == 24 ? LittleEndian(file, at, 3)
                                 : PixelOfMasks(h, LittleEndian(file, at, h.bits / 8)));
    }
  }
  if (p.hasAlpha) DropUnusedAlpha(p);
  return LoadResult::Loaded;
}

// What SDL reads has no alpha channel: palettes and OS/2 pictures.
LoadResult CopySurface(SDL_Surface* from, Picture& p) {
  const std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> argb(
      SDL_ConvertSurfaceFormat(from, SDL_PIXELFORMAT_ARGB8888, 0), SDL_FreeSurface);
  if (!argb) return LoadResult::OutOfMemory;
  p.width = argb->w;
  p.height = argb->h;
  p.argb.resize(size_t(p.width) * p.height);
  for (int y = 0; y < p.height; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<uint8_t*>(argb->pixels) +
                                                        size_t(y) * argb->pitch);
    for (int x = 0; x < p.width; ++x) p.argb[size_t(y) * p.width + x] = 0xFF000000u | row[x];
  }
  return LoadResult::Loaded;
}

// SDL reads the whole file from memory; whatever it refuses is damage,
// since the header and the size of its data have passed already.
LoadResult DecodeWithSdl(const Bytes& file, Picture& p) {
  SDL_RWops* source = SDL_RWFromConstMem(file.data(), static_cast<int>(file.size()));
  const std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> surface(
      source ? SDL_LoadBMP_RW(source, 1) : nullptr, SDL_FreeSurface);
  return surface ? CopySurface(surface.get(), p) : LoadResult::Damaged;
}

}  // namespace

LoadResult DecodeBmp(const Bytes& file, Picture& out) {
  Header h;
  if (const LoadResult header = ReadHeader(file, h); header != LoadResult::Loaded) return header;
  if (const LoadResult size = CheckPixelBytes(file, h); size != LoadResult::Loaded) return size;
  Picture p;
  const bool ours = h.infoSize != kCoreHeader && h.bits >= 16;
  const LoadResult result = ours ? DecodeTrueColour(file, h, p) : DecodeWithSdl(file, p);
  if (result == LoadResult::Loaded) out = std::move(p);
  return result;
}

}  // namespace platform
