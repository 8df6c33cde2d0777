/*
 * Writes a Sound as 16-bit PCM WAV: the whole file is built in memory, then written with one
 * fwrite.
 */
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "writers.h"

namespace assetgen {

bool write_wav(const std::string& path, const Sound& s, std::string& error) {
  std::vector<uint8_t> b;
  // Appends the low `bytes` bytes of v, least significant first, as RIFF requires.
  auto le = [&](uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) b.push_back(uint8_t(v >> (8 * i)));
  };
  const uint32_t data = uint32_t(s.samples.size() * 2);
  b.insert(b.end(), {'R', 'I', 'F', 'F'});
  // 36 = "WAVE" (4) + fmt chunk (24) + data header (8).
  le(36 + data, 4);
  b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  le(16, 4);
  le(1, 2);  // PCM
  le(uint32_t(s.channels), 2);
  le(uint32_t(s.rate), 4);
  // Byte rate, e.g. 44100 × 1 × 2 = 88200.
  le(uint32_t(s.rate * s.channels * 2), 4);
  le(uint32_t(s.channels * 2), 2);
  le(16, 2);
  b.insert(b.end(), {'d', 'a', 't', 'a'});
  le(data, 4);
  for (float v : s.samples)
    le(uint32_t(uint16_t(int16_t(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f)))), 2);
  // fclose runs on every return path.
  std::unique_ptr<FILE, int (*)(FILE*)> f(std::fopen(path.c_str(), "wb"), std::fclose);
  if (!f || std::fwrite(b.data(), 1, b.size(), f.get()) != b.size()) {
    error = "cannot write " + path;
    return false;
  }
  return true;
}

}  // namespace assetgen
