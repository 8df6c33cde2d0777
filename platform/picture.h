// A decoded picture, whatever file it came from.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/loading.h"

namespace platform {

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> argb;  // 0xAARRGGBB, row by row
  bool hasAlpha = false;       // whether the file carried an alpha channel
};

// No decoder takes a side longer than this, and each checks what its header
// claims against what the file could hold before it reserves anything for
// the pixels: a lying header must not make it reserve gigabytes.
constexpr int kMaxPictureSide = 16384;

// Each decoder returns Loaded, or why it cannot read the file in full,
// having touched nothing else: nothing in them may exit, and the only thing
// they throw is std::bad_alloc, which the image loader turns into a refusal.
LoadResult DecodeBmp(const Bytes& file, Picture& out);
LoadResult DecodeJpeg(const Bytes& file, Picture& out);
LoadResult DecodePng(const Bytes& file, Picture& out);
LoadResult DecodeTga(const Bytes& file, Picture& out);
// TGA has no signature: whether the header is one that a TGA file has.
bool LooksLikeTga(const Bytes& file);

// A 32-bit file whose alpha is zero everywhere is really colour without
// alpha: show it opaque, and let black be its transparency.
void DropUnusedAlpha(Picture& picture);

// Reads and decodes by content, not by name.
LoadResult LoadPicture(const std::string& path, Picture& out);

}  // namespace platform
