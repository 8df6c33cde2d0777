/*
 * Serializes 8-bit RGBA pixels as an uncompressed BMP, either 24-bit or 32-bit with explicit
 * channel masks. The whole file is built in memory and then written with one call. write_bmp24 and
 * write_bmp32 both pass through to the same writer. A failed open or write fills the error string
 * and returns false.
 */
#include <cstdio>
#include <memory>

#include "writers.h"

namespace assetgen {
namespace {

using File = std::unique_ptr<FILE, int (*)(FILE*)>;

void le16(std::vector<uint8_t>& b, uint32_t v) {
  b.push_back(uint8_t(v));
  b.push_back(uint8_t(v >> 8));
}
void le32(std::vector<uint8_t>& b, uint32_t v) {
  le16(b, v & 0xFFFF);
  le16(b, v >> 16);
}

// bytes_per_pixel 3 writes a plain 24-bit picture; 4 writes a V4 header with
// explicit channel masks, the form every reader takes as carrying alpha.
bool write_bmp(const std::string& path, const Pixels8& px, int bytes_per_pixel,
               std::string& error) {
  const uint32_t info = bytes_per_pixel == 4 ? 108 : 40;
  // Rows are padded to four bytes: 5 pixels at 3 bytes make 15, rounded up to 16. At 4 bytes per
  // pixel, rows never need padding.
  const uint32_t row = (uint32_t(px.w) * bytes_per_pixel + 3) & ~3u;
  const uint32_t data = row * uint32_t(px.h), offset = 14 + info;
  std::vector<uint8_t> b;
  b.reserve(offset + data);
  b.push_back('B');
  b.push_back('M');
  le32(b, offset + data);
  le32(b, 0);
  le32(b, offset);
  le32(b, info);
  le32(b, uint32_t(px.w));
  le32(b, uint32_t(px.h));  // positive: rows bottom-up
  le16(b, 1);
  le16(b, uint32_t(bytes_per_pixel * 8));
  le32(b, bytes_per_pixel == 4 ? 3 : 0);  // BI_BITFIELDS or BI_RGB
  le32(b, data);
  le32(b, 2835);  // 72 dpi
  le32(b, 2835);
  le32(b, 0);
  le32(b, 0);
  if (bytes_per_pixel == 4) {
    le32(b, 0x00FF0000);
    le32(b, 0x0000FF00);
    le32(b, 0x000000FF);
    le32(b, 0xFF000000);
    le32(b, 0x73524742);                      // 'sRGB'
    for (int i = 0; i < 12; ++i) le32(b, 0);  // endpoints and gamma, unused with sRGB
  }
  // Rows go out from last to first, to match the positive height. Each pixel is written as blue,
  // green, red, then alpha.
  for (int y = px.h - 1; y >= 0; --y) {
    size_t start = b.size();
    for (int x = 0; x < px.w; ++x) {
      const uint8_t* p = &px.rgba[(size_t(y) * px.w + x) * 4];
      b.push_back(p[2]);
      b.push_back(p[1]);
      b.push_back(p[0]);
      if (bytes_per_pixel == 4) b.push_back(p[3]);
    }
    while (b.size() - start < row) b.push_back(0);
  }
  File f(std::fopen(path.c_str(), "wb"), std::fclose);
  // A short write is treated as a failure, just like a failed open.
  if (!f || std::fwrite(b.data(), 1, b.size(), f.get()) != b.size()) {
    error = "cannot write " + path;
    return false;
  }
  return true;
}

}  // namespace

bool write_bmp24(const std::string& path, const Pixels8& px, std::string& error) {
  return write_bmp(path, px, 3, error);
}

bool write_bmp32(const std::string& path, const Pixels8& px, std::string& error) {
  return write_bmp(path, px, 4, error);
}

}  // namespace assetgen
