// JPEG through libjpeg. Its default error handler ends the process, so
// errors jump back here instead and the picture is simply refused.
#include <csetjmp>
#include <cstdio>
#include <new>

#include <jpeglib.h>
#include <jerror.h>

#include "platform/picture.h"

namespace platform {

namespace {

constexpr JDIMENSION kMaxSide = kMaxPictureSide;

struct ErrorManager {
  jpeg_error_mgr base;
  std::jmp_buf escape;
  LoadResult damage;  // Loaded until libjpeg warns of bad data
};

void OnError(j_common_ptr info) {
  std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->escape, 1);
}

// libjpeg decodes past bad or missing data with only a warning, filling the
// rest with grey: every such warning refuses the picture. Only a header
// version it does not know is no damage to the picture.
void OnMessage(j_common_ptr info, int level) {
  auto* err = reinterpret_cast<ErrorManager*>(info->err);
  const int code = err->base.msg_code;
  if (level >= 0 || code == JWRN_JFIF_MAJOR || code == JWRN_ADOBE_XFORM) return;
  if (err->damage == LoadResult::Loaded)
    err->damage = code == JWRN_JPEG_EOF ? LoadResult::Truncated : LoadResult::Damaged;
}

void Silent(j_common_ptr) {}

// Every 8x8 block of every component takes at least one bit of Huffman code
// (its DC difference), so a header that claims more blocks than the file has
// bits lies, and is caught before anything is reserved for them.
bool FileCouldHoldBlocks(const jpeg_decompress_struct& info, size_t fileBytes) {
  uint64_t blocks = 0;
  for (int c = 0; c < info.num_components; ++c)
    blocks += uint64_t(info.comp_info[c].width_in_blocks) * info.comp_info[c].height_in_blocks;
  return blocks <= uint64_t(fileBytes) * 8;
}

// Checks the header's claims. Arithmetic coding is refused: its data may end
// anywhere and the decoder makes up the rest, so neither a file cut short nor
// a header that claims a huge picture can be told from a real one.
LoadResult CheckHeader(const jpeg_decompress_struct& info, size_t fileBytes) {
  if (info.image_width > kMaxSide || info.image_height > kMaxSide) return LoadResult::TooLarge;
  if (info.arith_code) return LoadResult::PictureVariant;
  return FileCouldHoldBlocks(info, fileBytes) ? LoadResult::Loaded : LoadResult::Truncated;
}

// Decodes into `out`; everything that needs a destructor lives in the
// caller, because a libjpeg error jumps straight back over this frame.
LoadResult Decode(jpeg_decompress_struct& info, ErrorManager& err, const Bytes& file, Picture& out,
                  std::vector<uint8_t>& row) {
  if (setjmp(err.escape)) return LoadResult::Damaged;
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, file.data(), static_cast<unsigned long>(file.size()));
  if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK) return LoadResult::Damaged;
  if (const LoadResult header = CheckHeader(info, file.size()); header != LoadResult::Loaded)
    return header;
  info.out_color_space = JCS_RGB;
  jpeg_start_decompress(&info);
  out.width = static_cast<int>(info.output_width);
  out.height = static_cast<int>(info.output_height);
  out.argb.resize(size_t(out.width) * out.height);
  row.resize(size_t(out.width) * 3);
  while (info.output_scanline < info.output_height && err.damage == LoadResult::Loaded) {
    JSAMPROW rows[1] = {row.data()};
    const size_t y = info.output_scanline;
    if (jpeg_read_scanlines(&info, rows, 1) != 1) return LoadResult::Damaged;
    for (int x = 0; x < out.width; ++x)
      out.argb[y * out.width + x] =
          0xFF000000u | row[3 * x] << 16 | row[3 * x + 1] << 8 | row[3 * x + 2];
  }
  if (err.damage == LoadResult::Loaded) jpeg_finish_decompress(&info);
  return err.damage;
}

}  // namespace

LoadResult DecodeJpeg(const Bytes& file, Picture& out) {
  jpeg_decompress_struct info{};
  ErrorManager err{};
  info.err = jpeg_std_error(&err.base);
  err.base.error_exit = OnError;
  err.base.emit_message = OnMessage;
  err.base.output_message = Silent;
  err.damage = LoadResult::Loaded;
  Picture picture;
  std::vector<uint8_t> row;
  LoadResult result;
  try {
    result = Decode(info, err, file, picture, row);
  } catch (const std::bad_alloc&) {
    result = LoadResult::OutOfMemory;
  }
  jpeg_destroy_decompress(&info);
  // An error that comes after bad data is that bad data.
  if (err.damage != LoadResult::Loaded) result = err.damage;
  if (result != LoadResult::Loaded) return result;
  out = std::move(picture);
  return LoadResult::Loaded;
}

}  // namespace platform
