// jpeglib.h needs FILE and size_t declared before it.
#include <csetjmp>
#include <cstddef>
#include <cstdio>
#include <vector>

#include <jpeglib.h>

#include "writers.h"

namespace assetgen {
namespace {

// mgr must stay the first member so the err pointer libjpeg holds can be cast back to the whole
// struct.
struct ErrorJump {
  jpeg_error_mgr mgr;
  std::jmp_buf jump;
};

// libjpeg's default handler ends the process; jump back and report instead.
void on_error(j_common_ptr cinfo) {
  // Jumps back to the setjmp in write_jpeg, which cleans up and reports the failure.
  std::longjmp(reinterpret_cast<ErrorJump*>(cinfo->err)->jump, 1);
}

}  // namespace

bool write_jpeg(const std::string& path, const Pixels8& px, int quality, std::string& error) {
  // Alpha is dropped, since the output is plain three-channel RGB.
  std::vector<uint8_t> rgb(size_t(px.w) * px.h * 3);
  for (size_t i = 0; i < size_t(px.w) * px.h; ++i)
    for (int c = 0; c < 3; ++c) rgb[i * 3 + c] = px.rgba[i * 4 + c];
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) {
    error = "cannot write " + path;
    return false;
  }
  jpeg_compress_struct cinfo;
  ErrorJump err;
  cinfo.err = jpeg_std_error(&err.mgr);
  err.mgr.error_exit = on_error;
  // setjmp returns nonzero only when on_error jumps here. The compressor is then destroyed and the
  // file closed.
  if (setjmp(err.jump)) {
    jpeg_destroy_compress(&cinfo);
    std::fclose(f);
    error = "libjpeg failed on " + path;
    return false;
  }
  jpeg_create_compress(&cinfo);
  jpeg_stdio_dest(&cinfo, f);
  cinfo.image_width = JDIMENSION(px.w);
  cinfo.image_height = JDIMENSION(px.h);
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, quality, TRUE);
  // Optimised Huffman tables make the file smaller but take an extra pass.
  cinfo.optimize_coding = TRUE;
  jpeg_start_compress(&cinfo, TRUE);
  while (cinfo.next_scanline < cinfo.image_height) {
    // Rows are passed one scanline at a time from the packed RGB buffer.
    JSAMPROW row = &rgb[size_t(cinfo.next_scanline) * px.w * 3];
    jpeg_write_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  // A failed close, for example a flush error, is reported as false.
  return std::fclose(f) == 0;
}

}  // namespace assetgen
