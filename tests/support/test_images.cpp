#include "support/test_images.h"

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

void put16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(v & 0xFF);
  out.push_back(v >> 8);
}

void put32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; i++) out.push_back((v >> (8 * i)) & 0xFF);
}

std::string writeGreyBmp(int width, int height) {
  static int serial = 0;
  const std::vector<uint8_t> bmp = GreyBmp(width, height);
  std::string path = (std::filesystem::temp_directory_path() /
                      ("voidgate_test_" + std::to_string(getpid()) + "_" +
                       std::to_string(serial++) + ".bmp"))
                         .string();
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bmp.data()),
                                              static_cast<std::streamsize>(bmp.size()));
  return path;
}

}  // namespace

std::vector<uint8_t> GreyBmp(int width, int height) {
  const int rowBytes = (width * 3 + 3) / 4 * 4;
  std::vector<uint8_t> bmp;
  bmp.push_back('B');
  bmp.push_back('M');
  put32(bmp, 54 + rowBytes * height);
  put32(bmp, 0);
  put32(bmp, 54);
  put32(bmp, 40);
  put32(bmp, width);
  put32(bmp, height);
  put16(bmp, 1);
  put16(bmp, 24);
  put32(bmp, 0);
  put32(bmp, rowBytes * height);
  put32(bmp, 2835);
  put32(bmp, 2835);
  put32(bmp, 0);
  put32(bmp, 0);
  for (int row = 0; row < height; row++) {
    for (int col = 0; col < rowBytes; col++) bmp.push_back(col < width * 3 ? 0x80 : 0);
  }
  return bmp;
}

ObjectHandle MakeStripImage(int cell, int cells) {
  std::string path = writeGreyBmp(cell * cells, cell);
  ObjectHandle image = LoadAnimImage(path, cell, cell, 0, cells, -1);
  std::filesystem::remove(path);
  return image;
}

ImageObject MakeImageObject(int size) {
  std::string path = writeGreyBmp(size, size);
  ImageObject image = LoadImageObject(path, -1);
  std::filesystem::remove(path);
  return image;
}
