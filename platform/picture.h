// A decoded picture, whatever file it came from.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> argb;  // 0xAARRGGBB, row by row
  bool hasAlpha = false;       // whether the file carried an alpha channel
};

using Bytes = std::vector<uint8_t>;

// Each decoder returns false, having touched nothing else, on any input it
// cannot read in full: nothing in them may exit or throw.
bool DecodeBmp(const Bytes& file, Picture& out);
bool DecodeJpeg(const Bytes& file, Picture& out);
bool DecodePng(const Bytes& file, Picture& out);

// Reads and decodes by content, not by name. False for a missing, empty or
// unreadable file.
bool LoadPicture(const std::string& path, Picture& out);

}  // namespace platform
