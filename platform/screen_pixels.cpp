// Reading the back buffer back, for tests and screenshots.
#include <png.h>

#include <cstdio>

#include "platform/display.h"
#include "platform/testing.h"

namespace {

// Writes 0xAARRGGBB pixels as an RGBA PNG. Errors jump back to the setjmp;
// the rows live in the caller so nothing is skipped on the way.
bool WritePng(FILE* f, const std::vector<uint32_t>& pixels, int width, int height,
              std::vector<png_const_bytep>& rows) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, f);
  png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  png_set_bgr(png);  // the bytes of 0xAARRGGBB on a little-endian machine
  for (int y = 0; y < height; ++y)
    rows.push_back(reinterpret_cast<png_const_bytep>(&pixels[size_t(y) * width]));
  png_write_rows(png, const_cast<png_bytepp>(rows.data()), height);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

std::vector<uint32_t> platform_testing::ReadPixels() {
  platform::Renderer* r = platform::CurrentRenderer();
  if (!r) return {};
  const int w = platform::ScreenWidth(), h = platform::ScreenHeight();
  std::vector<uint32_t> pixels(static_cast<size_t>(w) * h);
  if (!r->ReadPixels(nullptr, pixels.data(), w)) return {};
  return pixels;
}

bool platform_testing::SaveScreenshot(const std::string& path) {
  const std::vector<uint32_t> pixels = ReadPixels();
  if (pixels.empty()) return false;
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  std::vector<png_const_bytep> rows;
  const bool ok = WritePng(f, pixels, platform::ScreenWidth(), platform::ScreenHeight(), rows);
  return std::fclose(f) == 0 && ok;
}
