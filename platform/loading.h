// Reading asset files, and saying in one line why one gave nothing.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

using Bytes = std::vector<uint8_t>;

// What became of loading one file: Loaded, or why it gave nothing.
enum class LoadResult {
  Loaded,
  NoSuchFile,
  NotAFile,
  CannotRead,
  EmptyFile,
  TooLarge,
  Truncated,
  Damaged,
  NotAPicture,     // no picture format that the loaders know
  PictureVariant,  // a known picture format, in a variant the loaders do not read
  NotASound,
  SoundVariant,
  TooFewCells,     // the picture holds fewer cells than asked for
  BadCellRequest,  // a cell size or count below 1, or a first cell below 0
  OutOfMemory,     // the machine could not give what a truthful file needs
};

// A few words for the reason, as the failure line shows it.
const char* Describe(LoadResult result);

// The whole file. Files over 256 MiB are refused rather than risk
// exhausting memory.
LoadResult ReadAsset(const std::string& path, Bytes& out);

// Whether the file begins with these bytes.
bool BeginsWith(const Bytes& file, std::string_view magic);

// The unsigned number in `bytes` bytes at `at`, lowest byte first.
inline uint32_t LittleEndian(const Bytes& b, size_t at, int bytes) {
  uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = v << 8 | b[at + i];
  return v;
}

// Writes "voidgate: cannot load <path>: <reason>" to stderr. The game checks
// no load result, so this line is all that tells a player why a picture is
// missing or a sound silent.
void ReportLoadFailure(const std::string& path, LoadResult result);

}  // namespace platform
