// JPEG through libjpeg. Its default error handler ends the process, so
// errors jump back here instead and the picture is simply refused.
#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>
#include <jerror.h>

#include "platform/picture.h"

namespace platform {

namespace {

constexpr JDIMENSION kMaxSide = kMaxPictureSide;

struct ErrorManager {
  jpeg_error_mgr base;
  std::jmp_buf escape;
  bool truncated;
};

void OnError(j_common_ptr info) {
  std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->escape, 1);
}

// A file that ends early decodes to grey with only a warning: refuse it.
void OnMessage(j_common_ptr info, int level) {
  auto* err = reinterpret_cast<ErrorManager*>(info->err);
  if (level < 0 && err->base.msg_code == JWRN_JPEG_EOF) err->truncated = true;
}

void Silent(j_common_ptr) {}

// Decodes into `out`; everything that needs a destructor lives in the
// caller, because a libjpeg error jumps straight back over this frame.
LoadResult Decode(jpeg_decompress_struct& info, ErrorManager& err, const Bytes& file, Picture& out,
                  std::vector<uint8_t>& row) {
  if (setjmp(err.escape)) return LoadResult::Damaged;
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, file.data(), static_cast<unsigned long>(file.size()));
  if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK) return LoadResult::Damaged;
  if (info.image_width > kMaxSide || info.image_height > kMaxSide) return LoadResult::TooLarge;
  info.out_color_space = JCS_RGB;
  jpeg_start_decompress(&info);
  out.width = static_cast<int>(info.output_width);
  out.height = static_cast<int>(info.output_height);
  out.argb.resize(size_t(out.width) * out.height);
  row.resize(size_t(out.width) * 3);
  while (info.output_scanline < info.output_height && !err.truncated) {
    JSAMPROW rows[1] = {row.data()};
    const size_t y = info.output_scanline;
    if (jpeg_read_scanlines(&info, rows, 1) != 1) return LoadResult::Damaged;
    for (int x = 0; x < out.width; ++x)
      out.argb[y * out.width + x] =
          0xFF000000u | row[3 * x] << 16 | row[3 * x + 1] << 8 | row[3 * x + 2];
  }
  if (err.truncated) return LoadResult::Truncated;
  jpeg_finish_decompress(&info);
  return err.truncated ? LoadResult::Truncated : LoadResult::Loaded;
}

}  // namespace

LoadResult DecodeJpeg(const Bytes& file, Picture& out) {
  jpeg_decompress_struct info{};
  ErrorManager err{};
  info.err = jpeg_std_error(&err.base);
  err.base.error_exit = OnError;
  err.base.emit_message = OnMessage;
  err.base.output_message = Silent;
  Picture picture;
  std::vector<uint8_t> row;
  LoadResult result = Decode(info, err, file, picture, row);
  jpeg_destroy_decompress(&info);
  // An error that comes after the data ran out is the running out.
  if (err.truncated) result = LoadResult::Truncated;
  if (result != LoadResult::Loaded) return result;
  out = std::move(picture);
  return LoadResult::Loaded;
}

}  // namespace platform
