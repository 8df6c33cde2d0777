#include "platform/picture.h"

#include <cstdio>
#include <memory>

namespace platform {

namespace {

// Pictures larger than this are refused rather than risk exhausting memory.
constexpr long kMaxFileBytes = 256L << 20;

bool ReadFile(const std::string& path, Bytes& out) {
  std::unique_ptr<FILE, int (*)(FILE*)> f(std::fopen(path.c_str(), "rb"), std::fclose);
  if (!f || std::fseek(f.get(), 0, SEEK_END) != 0) return false;
  const long size = std::ftell(f.get());
  if (size <= 0 || size > kMaxFileBytes || std::fseek(f.get(), 0, SEEK_SET) != 0) return false;
  out.resize(static_cast<size_t>(size));
  return std::fread(out.data(), 1, out.size(), f.get()) == out.size();
}

bool StartsWith(const Bytes& b, std::initializer_list<uint8_t> magic) {
  if (b.size() < magic.size()) return false;
  size_t i = 0;
  for (uint8_t m : magic)
    if (b[i++] != m) return false;
  return true;
}

}  // namespace

bool LoadPicture(const std::string& path, Picture& out) {
  Bytes file;
  if (!ReadFile(path, file)) return false;
  if (StartsWith(file, {'B', 'M'})) return DecodeBmp(file, out);
  if (StartsWith(file, {0xFF, 0xD8})) return DecodeJpeg(file, out);
  if (StartsWith(file, {0x89, 'P', 'N', 'G'})) return DecodePng(file, out);
  return false;
}

}  // namespace platform
