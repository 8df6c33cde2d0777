/*
 * Builds tiny grey BMP files and constant-level WAV files in memory with little-endian writers.
 * Each is written to its own numbered file in the process's temporary folder, loaded through the
 * platform loader and then deleted, so tests get real handles and leave no files behind. MixedPeak
 * reads the test mixer's output to measure how loud those sounds play.
 */
#include "support/test_images.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/testing.h"
#include "support/temp_folder.h"

namespace {

void Put16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(v & 0xFF);
  out.push_back(v >> 8);
}

void Put32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; i++) out.push_back((v >> (8 * i)) & 0xFF);
}

// Each file gets a name of its own, so that no load can see a file half
// rewritten for the next one.
std::string WriteTempFile(const std::string& extension, const std::vector<uint8_t>& bytes) {
  static int serial = 0;
  std::string path = TestTempPath("image_or_sound_" + std::to_string(serial++) + extension);
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  return path;
}

std::string WriteGreyBmp(int width, int height) {
  return WriteTempFile(".bmp", GreyBmp(width, height));
}

}  // namespace

std::vector<uint8_t> GreyBmp(int width, int height) {
  // BMP rows are padded to a multiple of four bytes: a width of 5 gives 15 pixel bytes, rounded up
  // to 16.
  const int rowBytes = (width * 3 + 3) / 4 * 4;
  std::vector<uint8_t> bmp;
  bmp.push_back('B');
  bmp.push_back('M');
  // The file size is the 54-byte header (a 14-byte file header plus a 40-byte info header) plus
  // the pixel data: a 2x2 picture has 8-byte rows, so 54 + 16 = 70.
  Put32(bmp, 54 + rowBytes * height);
  Put32(bmp, 0);
  Put32(bmp, 54);
  Put32(bmp, 40);
  Put32(bmp, width);
  Put32(bmp, height);
  Put16(bmp, 1);
  Put16(bmp, 24);
  Put32(bmp, 0);
  Put32(bmp, rowBytes * height);
  Put32(bmp, 2835);
  Put32(bmp, 2835);
  Put32(bmp, 0);
  Put32(bmp, 0);
  for (int row = 0; row < height; row++) {
    // Every pixel byte is 0x80 in all three channels, and the padding bytes past width*3 are zero.
    for (int col = 0; col < rowBytes; col++) bmp.push_back(col < width * 3 ? 0x80 : 0);
  }
  return bmp;
}

ObjectHandle MakeStripImage(int cell, int cells) {
  std::string path = WriteGreyBmp(cell * cells, cell);
  ObjectHandle image = LoadAnimImage(path, cell, cell, 0, cells, -1);
  std::filesystem::remove(path);
  return image;
}

ImageObject MakeImageObject(int size) {
  std::string path = WriteGreyBmp(size, size);
  ImageObject image = LoadImageObject(path, -1);
  std::filesystem::remove(path);
  return image;
}

ObjectHandle MakeLevelSound(int16_t level) {
  // One second at 44100 frames of 2 bytes is 88200 data bytes. The RIFF size of 36 + dataBytes
  // counts everything after that size field.
  const uint32_t rate = 44100, samples = rate, dataBytes = samples * 2;
  std::vector<uint8_t> wav = {'R', 'I', 'F', 'F'};
  Put32(wav, 36 + dataBytes);
  for (char c : std::string("WAVEfmt ")) wav.push_back(static_cast<uint8_t>(c));
  Put32(wav, 16);
  Put16(wav, 1);  // PCM
  Put16(wav, 1);  // mono
  Put32(wav, rate);
  Put32(wav, rate * 2);
  Put16(wav, 2);
  Put16(wav, 16);
  for (char c : std::string("data")) wav.push_back(static_cast<uint8_t>(c));
  Put32(wav, dataBytes);
  for (uint32_t i = 0; i < samples; i++) Put16(wav, static_cast<uint16_t>(level));
  const std::string path = WriteTempFile(".wav", wav);
  ObjectHandle sound = LoadSound(path, 0);
  std::filesystem::remove(path);
  return sound;
}

int MixedPeak(int frames) {
  int peak = 0;
  for (int16_t v : platform_testing::MixAudio(frames)) peak = std::max(peak, std::abs(int(v)));
  return peak;
}
