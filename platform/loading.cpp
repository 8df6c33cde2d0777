/*
 * Reads a whole asset file into memory, refusing directories, empty files and files over the size
 * limit before anything is reserved, and gives each LoadResult the words that the stderr failure
 * line shows.
 */
#include "platform/loading.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <memory>

namespace platform {

namespace {

// 256 × 2^20 = 268435456 bytes.
constexpr long kMaxFileBytes = 256L << 20;

}  // namespace

const char* Describe(LoadResult result) {
  switch (result) {
    case LoadResult::Loaded: return "loaded";
    case LoadResult::NoSuchFile: return "no such file";
    case LoadResult::NotAFile: return "not a file";
    case LoadResult::CannotRead: return "cannot read the file";
    case LoadResult::EmptyFile: return "empty file";
    case LoadResult::TooLarge: return "too large";
    case LoadResult::Truncated: return "truncated";
    case LoadResult::Damaged: return "damaged";
    case LoadResult::NotAPicture: return "not a picture it can read";
    case LoadResult::PictureVariant: return "a kind of picture it cannot read";
    case LoadResult::NotASound: return "not a sound it can read";
    case LoadResult::SoundVariant: return "a kind of sound it cannot read";
    case LoadResult::TooFewCells: return "fewer cells than asked for";
    case LoadResult::BadCellRequest: return "cell size or count out of range";
    case LoadResult::OutOfMemory: return "not enough memory";
  }
  // Reached only for a value outside the enumerators.
  return "unknown reason";
}

LoadResult ReadAsset(const std::string& path, Bytes& out) {
  std::error_code error;
  // When the check itself fails, error is set, false comes back, and fopen decides.
  if (std::filesystem::is_directory(path, error)) return LoadResult::NotAFile;
  std::unique_ptr<FILE, int (*)(FILE*)> f(std::fopen(path.c_str(), "rb"), std::fclose);
  // errno from the failed fopen tells a missing file from other failures.
  if (!f) return errno == ENOENT ? LoadResult::NoSuchFile : LoadResult::CannotRead;
  if (std::fseek(f.get(), 0, SEEK_END) != 0) return LoadResult::CannotRead;
  // The size comes from seeking to the end; ftell gives -1 on failure, and the stream goes back to
  // the start before reading.
  const long size = std::ftell(f.get());
  if (size < 0 || std::fseek(f.get(), 0, SEEK_SET) != 0) return LoadResult::CannotRead;
  if (size == 0) return LoadResult::EmptyFile;
  // Checked before resize, so an oversized file reserves nothing.
  if (size > kMaxFileBytes) return LoadResult::TooLarge;
  out.resize(static_cast<size_t>(size));
  // A short read counts as CannotRead.
  if (std::fread(out.data(), 1, out.size(), f.get()) != out.size()) return LoadResult::CannotRead;
  return LoadResult::Loaded;
}

bool BeginsWith(const Bytes& file, std::string_view magic) {
  // A file shorter than the magic fails here, before indexing past its end.
  if (file.size() < magic.size()) return false;
  for (size_t i = 0; i < magic.size(); ++i)
    if (file[i] != static_cast<uint8_t>(magic[i])) return false;
  return true;
}

void ReportLoadFailure(const std::string& path, LoadResult result) {
  std::fprintf(stderr, "voidgate: cannot load %s: %s\n", path.c_str(), Describe(result));
}

}  // namespace platform
