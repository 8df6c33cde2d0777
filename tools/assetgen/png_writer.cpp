/*
 * Writes an 8-bit RGBA picture to a PNG file through libpng. It returns false with a message in
 * error when the file cannot be opened or libpng fails.
 */
#include <png.h>

#include <csetjmp>
#include <cstdio>

#include "writers.h"

namespace assetgen {

bool write_png(const std::string& path, const Pixels8& px, int zlib_level, std::string& error) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) {
    error = "cannot write " + path;
    return false;
  }
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  // info is only made when png was, so the single check below covers both failures.
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // libpng reports failures by longjmp; nothing with a destructor lives below.
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    error = "libpng failed on " + path;
    return false;
  }
  png_init_io(png, f);
  png_set_compression_level(png, zlib_level);
  png_set_IHDR(png, info, png_uint_32(px.w), png_uint_32(px.h), 8, PNG_COLOR_TYPE_RGB_ALPHA,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  // Rows are packed tightly at w * 4 bytes each, and the size_t cast keeps the offset arithmetic
  // out of int.
  for (int y = 0; y < px.h; ++y) png_write_row(png, &px.rgba[size_t(y) * px.w * 4]);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // A failed close also returns false, but leaves error unchanged.
  return std::fclose(f) == 0;
}

}  // namespace assetgen
