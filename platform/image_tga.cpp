// Truevision TGA: true colour, 24 or 32 bits, uncompressed or run-length
// encoded, stored from any corner.
#include <algorithm>

#include "platform/picture.h"

namespace platform {

namespace {

// ReadHeader reads offsets up to 17, so every caller checks that the file holds these 18 bytes
// first.
constexpr size_t kHeaderBytes = 18;
constexpr int kTrueColour = 2, kTrueColourRle = 10;
// Descriptor bits: 0x20 set means rows run from the top, 0x10 set means pixels run right to left,
// and the low four bits count alpha bits; 0x28 is top-down with 8 alpha bits.
constexpr uint8_t kRightToLeft = 0x10, kTopDown = 0x20, kAlphaBits = 0x0F;
// A packet's count is its low seven bits plus one, so one packet covers 1 to 128 pixels.
constexpr size_t kLongestRun = 128;

struct Header {
  int type, width, height, bytesPerPixel;
  uint8_t descriptor;
  size_t dataStart;  // after the image id and any colour map, which true colour ignores
};

Header ReadHeader(const Bytes& b) {
  Header h;
  h.type = b[2];
  h.width = static_cast<int>(LittleEndian(b, 12, 2));
  h.height = static_cast<int>(LittleEndian(b, 14, 2));
  h.bytesPerPixel = b[16] / 8;
  h.descriptor = b[17];
  const size_t mapEntryBytes = (size_t(b[7]) + 7) / 8;
  // Entry bytes round the map's bits per entry up, so 15 bits take 2; an id of 3 bytes and a map
  // of 256 entries of 24 bits put the pixels at 18 + 3 + 768 = 789.
  h.dataStart = kHeaderBytes + b[0] + (b[1] == 1 ? LittleEndian(b, 5, 2) * mapEntryBytes : 0);
  return h;
}

LoadResult Check(const Bytes& b, const Header& h) {
  if ((h.type != kTrueColour && h.type != kTrueColourRle) || (b[16] != 24 && b[16] != 32))
    return LoadResult::PictureVariant;
  if (h.width == 0 || h.height == 0) return LoadResult::Damaged;
  if (h.width > kMaxPictureSide || h.height > kMaxPictureSide) return LoadResult::TooLarge;
  // The least the pixels can take: checked before anything is reserved for them.
  const size_t pixels = size_t(h.width) * h.height;
  // Run-length data needs at least one packet per 128 pixels, each a head byte plus one pixel: 100
  // by 100 at 32 bits needs 79 × 5 = 395 bytes.
  const size_t least = h.type == kTrueColour
                           ? pixels * h.bytesPerPixel
                           : (pixels + kLongestRun - 1) / kLongestRun * (1 + h.bytesPerPixel);
  // dataStart is compared first so the subtraction cannot wrap.
  if (h.dataStart > b.size() || b.size() - h.dataStart < least) return LoadResult::Truncated;
  return LoadResult::Loaded;
}

uint32_t PixelAt(const Bytes& b, const Header& h, size_t at) {
  // Blue, green, red bytes read lowest first give 0x00RRGGBB; three-byte pixels get opaque alpha.
  return h.bytesPerPixel == 4 ? LittleEndian(b, at, 4) : 0xFF000000u | LittleEndian(b, at, 3);
}

// The pixels in the order the file holds them.
LoadResult ReadPixels(const Bytes& b, const Header& h, std::vector<uint32_t>& out) {
  const size_t step = h.bytesPerPixel;
  size_t at = h.dataStart;
  if (h.type == kTrueColour) {
    for (size_t n = 0; n < out.size(); ++n) out[n] = PixelAt(b, h, at + n * step);
    return LoadResult::Loaded;
  }
  for (size_t n = 0; n < out.size();) {
    if (at >= b.size()) return LoadResult::Truncated;
    const uint8_t head = b[at++];
    const size_t count = (head & 0x7F) + 1;
    const bool run = head & 0x80;
    // A packet reaching past the last pixel is Damaged, not cut short.
    if (n + count > out.size()) return LoadResult::Damaged;
    if (b.size() - at < (run ? 1 : count) * step) return LoadResult::Truncated;
    // A run repeats the one pixel after its head count times; a raw packet holds count pixels in
    // turn.
    for (size_t i = 0; i < count; ++i, ++n) out[n] = PixelAt(b, h, run ? at : at + i * step);
    at += (run ? 1 : count) * step;
  }
  return LoadResult::Loaded;
}

// Turns file order, which may start at any corner, into rows from the top.
void Orient(const Header& h, std::vector<uint32_t>& argb) {
  // Without the top-down bit rows are stored bottom first: row y swaps with row height - 1 - y,
  // and an odd height's middle row stays.
  if (!(h.descriptor & kTopDown))
    for (int y = 0; y < h.height / 2; ++y)
      std::swap_ranges(argb.begin() + size_t(y) * h.width, argb.begin() + size_t(y + 1) * h.width,
                       argb.begin() + size_t(h.height - 1 - y) * h.width);
  if (h.descriptor & kRightToLeft)
    for (int y = 0; y < h.height; ++y)
      std::reverse(argb.begin() + size_t(y) * h.width, argb.begin() + size_t(y + 1) * h.width);
}

}  // namespace

bool LooksLikeTga(const Bytes& b) {
  // The check covers only the colour map type, image type and depth; DecodeTga still refuses the
  // types and depths it does not read.
  if (b.size() < kHeaderBytes || b[1] > 1) return false;
  const int type = b[2], depth = b[16];
  const bool knownType =
      type == 1 || type == 2 || type == 3 || type == 9 || type == 10 || type == 11;
  const bool knownDepth = depth == 8 || depth == 15 || depth == 16 || depth == 24 || depth == 32;
  return knownType && knownDepth;
}

LoadResult DecodeTga(const Bytes& file, Picture& out) {
  if (file.size() < kHeaderBytes) return LoadResult::Truncated;
  const Header h = ReadHeader(file);
  if (const LoadResult checked = Check(file, h); checked != LoadResult::Loaded) return checked;
  Picture p;
  p.width = h.width;
  p.height = h.height;
  p.argb.resize(size_t(h.width) * h.height);
  if (const LoadResult read = ReadPixels(file, h, p.argb); read != LoadResult::Loaded) return read;
  Orient(h, p.argb);
  // A fourth byte that the descriptor does not call alpha is no alpha.
  p.hasAlpha = h.bytesPerPixel == 4 && (h.descriptor & kAlphaBits) != 0;
  if (h.bytesPerPixel == 4 && !p.hasAlpha)
    for (uint32_t& px : p.argb) px |= 0xFF000000u;
  if (p.hasAlpha) DropUnusedAlpha(p);
  out = std::move(p);
  return LoadResult::Loaded;
}

}  // namespace platform
