// PNG through libpng. Errors jump back through setjmp; every object that
// needs a destructor lives outside the jumping frame.
#include <png.h>

#include <algorithm>
#include <cstring>
#include <new>
#include <string_view>

#include "platform/picture.h"

namespace platform {

namespace {

constexpr png_uint_32 kMaxSide = kMaxPictureSide;
constexpr char kEndsEarly[] = "file ends early";

struct Reader {
  const Bytes* file;
  size_t at;
};

void ReadBytes(png_structp png, png_bytep into, size_t count) {
  auto* r = static_cast<Reader*>(png_get_io_ptr(png));
  if (count > r->file->size() - r->at) png_error(png, kEndsEarly);
  std::memcpy(into, r->file->data() + r->at, count);
  r->at += count;
}

void OnWarning(png_structp, png_const_charp) {}

// Deflate writes at most 258 bytes for every 2 bits; the constant covers the
// stream's header, first literal and checksum.
constexpr uint64_t kMostInflatedPerByte = 1032, kInflateSlack = 1024;
constexpr char kClaimsTooMuch[] = "header claims more than the file holds";

// The bytes of all IDAT chunks, counting only what the file really holds.
uint64_t CompressedBytes(const Bytes& b) {
  uint64_t total = 0;
  for (size_t at = 8; at + 8 <= b.size();) {
    const uint64_t length = uint64_t(b[at]) << 24 | b[at + 1] << 16 | b[at + 2] << 8 | b[at + 3];
    const uint64_t held = std::min<uint64_t>(length, b.size() - at - 8);
    if (std::memcmp(&b[at + 4], "IDAT", 4) == 0) total += held;
    if (held < length) break;
    at += 8 + length + 4;
  }
  return total;
}

// Before anything is reserved for the pixels: whether the compressed data
// could hold the rows that the header claims, at the least they take.
bool CompressedDataCouldHold(png_structp png, png_infop info, uint64_t compressed) {
  const uint64_t bitsPerPixel =
      uint64_t(png_get_bit_depth(png, info)) * png_get_channels(png, info);
  const uint64_t rowBytes = png_get_image_width(png, info) * bitsPerPixel / 8;
  const uint64_t least = rowBytes * png_get_image_height(png, info);
  return least <= compressed * kMostInflatedPerByte + kInflateSlack;
}

// Notes why, and jumps back without the default handler's message on stderr.
void OnError(png_structp png, png_const_charp message) {
  const std::string_view m = message;
  auto* why = static_cast<LoadResult*>(png_get_error_ptr(png));
  *why = m == kEndsEarly || m == kClaimsTooMuch   ? LoadResult::Truncated
         : m.find("exceeds user limit") != m.npos ? LoadResult::TooLarge
                                                  : LoadResult::Damaged;
  png_longjmp(png, 1);
}

// Every format arrives as 8-bit B, G, R, A bytes: 0xAARRGGBB in memory.
void AskForArgb(png_structp png, png_infop info) {
  const int type = png_get_color_type(png, info);
  png_set_expand(png);  // palette and low-depth grey to 8 bits, tRNS to alpha
  png_set_strip_16(png);
  if (type == PNG_COLOR_TYPE_GRAY || type == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
  png_set_bgr(png);
  png_set_filler(png, 0xFF, PNG_FILLER_AFTER);  // no effect when alpha is there already
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
}

bool Decode(png_structp png, png_infop info, uint64_t compressed, Picture& out,
            std::vector<png_bytep>& rows) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_user_limits(png, kMaxSide, kMaxSide);
  png_read_info(png, info);
  if (!CompressedDataCouldHold(png, info, compressed)) png_error(png, kClaimsTooMuch);
  out.hasAlpha = (png_get_color_type(png, info) & PNG_COLOR_MASK_ALPHA) ||
                 png_get_valid(png, info, PNG_INFO_tRNS);
  AskForArgb(png, info);
  out.width = static_cast<int>(png_get_image_width(png, info));
  out.height = static_cast<int>(png_get_image_height(png, info));
  if (png_get_rowbytes(png, info) != size_t(out.width) * 4) return false;
  out.argb.resize(size_t(out.width) * out.height);
  rows.resize(out.height);
  for (int y = 0; y < out.height; ++y)
    rows[y] = reinterpret_cast<png_bytep>(&out.argb[size_t(y) * out.width]);
  png_read_image(png, rows.data());
  png_read_end(png, nullptr);
  return true;
}

}  // namespace

LoadResult DecodePng(const Bytes& file, Picture& out) {
  LoadResult why = LoadResult::Damaged;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &why, OnError, OnWarning);
  if (!png) return LoadResult::Damaged;
  png_infop info = png_create_info_struct(png);
  Reader reader{&file, 0};
  png_set_read_fn(png, &reader, ReadBytes);
  Picture picture;
  std::vector<png_bytep> rows;
  bool ok = false;
  try {
    ok = info && Decode(png, info, CompressedBytes(file), picture, rows);
  } catch (const std::bad_alloc&) {
    why = LoadResult::OutOfMemory;
  }
  png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
  if (!ok) return why;
  out = std::move(picture);
  return LoadResult::Loaded;
}

}  // namespace platform
