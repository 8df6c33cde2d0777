// Many randomly damaged small files of every format, from a fixed seed: each
// either loads into a sound object or picture of sane size, or gives handle 0
// and one line on stderr. Nothing may crash, hang or read out of bounds
// (the sanitizer build runs these too).
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <random>

#include "platform/testing.h"
#include "platform_files.h"
#include "platform_fixture.h"

namespace pf = platform_files;
namespace pt = platform_testing;

namespace {

constexpr int kFilesPerFormat = 1000;

using Bytes = std::vector<uint8_t>;

// A small picture with some of everything: colours, black, part alpha.
pf::Pixels Pattern() {
  pf::Pixels p{12, 8, {}};
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x)
      p.argb.push_back((x + y) % 5 == 0 ? 0xFF000000u
                                        : uint32_t(0x40 + 16 * y) << 24 | uint32_t(x * 20) << 16 |
                                              uint32_t(y * 30) << 8 | uint32_t(x * y));
  return p;
}

std::vector<float> Chirp(int frames) {
  std::vector<float> s;
  for (int i = 0; i < frames; ++i) s.push_back(0.4f * std::sin(0.0005f * i * i));
  return s;
}

Bytes Written(const std::function<void(const std::string&)>& write) {
  const std::string path = pf::TempPath("fuzz-seed");
  write(path);
  return pf::ReadBytes(path);
}

// One random change of the kinds that real damage and lying headers make.
Bytes Damage(Bytes b, std::mt19937& rng) {
  auto pick = [&](size_t n) { return n == 0 ? size_t(0) : size_t(rng() % n); };
  switch (rng() % 6) {
    case 0:  // a few bytes changed anywhere
      for (int n = 1 + int(rng() % 8); n > 0 && !b.empty(); --n) b[pick(b.size())] = uint8_t(rng());
      break;
    case 1:  // cut short
      b.resize(pick(b.size()));
      break;
    case 2: {  // a header field set to an extreme
      const uint32_t extremes[] = {0, 1, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFF, 0xFFFF, 0x8000};
      const size_t at = pick(std::min<size_t>(b.size(), 64));
      const uint32_t v = extremes[rng() % std::size(extremes)];
      for (size_t i = 0; i < 4 && at + i < b.size(); ++i) b[at + i] = uint8_t(v >> (8 * i));
      break;
    }
    case 3: {  // a span removed
      const size_t at = pick(b.size());
      b.erase(b.begin() + at, b.begin() + std::min(b.size(), at + 1 + pick(64)));
      break;
    }
    case 4: {  // random bytes put in
      const size_t at = pick(b.size() + 1);
      Bytes noise(1 + pick(64));
      for (uint8_t& x : noise) x = uint8_t(rng());
      b.insert(b.begin() + at, noise.begin(), noise.end());
      break;
    }
    case 5:  // one byte of the first 32 changed, where headers lie
      if (!b.empty()) b[pick(std::min<size_t>(b.size(), 32))] ^= uint8_t(1 + rng() % 255);
      break;
  }
  return b;
}

// PNG and Ogg guard their data with checksums, so damage alone would stop at
// the checksum. Set right again, it reaches the decoders behind them.
void ResealPng(Bytes& b) {
  for (size_t at = 8; at + 12 <= b.size();) {
    const size_t length = size_t(b[at]) << 24 | b[at + 1] << 16 | b[at + 2] << 8 | b[at + 3];
    if (length > b.size() - at - 12) return;
    const uint32_t crc = pf::Crc32(&b[at + 4], length + 4);
    for (int i = 0; i < 4; ++i) b[at + 8 + length + i] = uint8_t(crc >> (24 - 8 * i));
    at += length + 12;
  }
}

void ResealOgg(Bytes& b) {
  for (size_t at = 0; at + 27 <= b.size();) {
    if (std::memcmp(&b[at], "OggS", 4) != 0) return;
    const size_t segments = b[at + 26];
    if (at + 27 + segments > b.size()) return;
    size_t body = 0;
    for (size_t i = 0; i < segments; ++i) body += b[at + 27 + i];
    if (at + 27 + segments + body > b.size()) return;
    ogg_page page{&b[at], long(27 + segments), &b[at + 27 + segments], long(body)};
    ogg_page_checksum_set(&page);
    at += 27 + segments + body;
  }
}

class PlatformLoaderFuzzTest : public PlatformTest {
 protected:
  // Loads kFilesPerFormat damaged copies of each seed file with `load`,
  // which checks what it got and returns the handle.
  // Every other damaged file is resealed with `reseal`, when there is one.
  void Fuzz(const std::string& format, const std::vector<Bytes>& seeds,
            const std::function<ObjectHandle(const std::string&)>& load,
            void (*reseal)(Bytes&) = nullptr) {
    std::mt19937 rng(std::hash<std::string>{}(format)&0xFFFFFFFF);
    const std::string path = pf::TempPath("fuzz." + format);
    int loaded = 0;
    for (int i = 0; i < kFilesPerFormat; ++i) {
      Bytes damaged = Damage(seeds[i % seeds.size()], rng);
      if (reseal && i % 2) reseal(damaged);
      pf::WriteBytes(path, damaged);
      testing::internal::CaptureStderr();
      const ObjectHandle handle = load(path);
      const std::string said = testing::internal::GetCapturedStderr();
      const std::string line = "voidgate: cannot load " + path + ": ";
      if (handle != 0) {
        ++loaded;
        EXPECT_EQ(said, "") << format << " file " << i;
      } else {
        EXPECT_EQ(said.rfind(line, 0), 0u) << format << " file " << i << ": " << said;
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << format << " file " << i;
      }
      if (HasFailure()) {
        pf::WriteBytes(pf::TempPath("fuzz-failed-" + std::to_string(i) + "." + format), damaged);
        return;
      }
    }
    // Some damage leaves a file readable; the loaders must still be reached.
    RecordProperty(format + "_loaded", loaded);
  }

  static ObjectHandle Picture(const std::string& path) {
    const ObjectHandle h = LoadAnimImage(path, 4, 4, 0, 2, -1);
    if (h != 0) {
      EXPECT_EQ(ImageWidth(h), 4);
      EXPECT_EQ(ImageFrames(h), 2);
      DrawImage(h, 100, 100, 1);
    }
    return h;
  }

  static ObjectHandle Sound(const std::string& path) {
    const ObjectHandle h = LoadSound(path, 0);
    if (h != 0) {
      EXPECT_NE(PlaySound(h), 0);
      pt::MixAudio(512);
    }
    return h;
  }
};

TEST_F(PlatformLoaderFuzzTest, DamagedBmpFiles) {
  const pf::Pixels p = Pattern();
  Fuzz("bmp", {Written([&](auto path) { pf::WriteBmp(path, p, 24); }), Written([&](auto path) {
                 pf::WriteBmp(path, p, 32);
               })},
       Picture);
}

// The kinds that SDL reads, and 16 bits with masks.
TEST_F(PlatformLoaderFuzzTest, DamagedPalettedAndOtherBmpFiles) {
  pf::Pixels indices = Pattern();
  for (uint32_t& v : indices.argb) v = (v >> 16) % 4;
  const std::vector<uint32_t> palette = {0, 0xFF0000, 0x00FF00, 0x0000FF};
  pf::Pixels raw16 = Pattern();
  for (uint32_t& v : raw16.argb) v &= 0xFFFF;
  Fuzz("bmp",
       {pf::BmpVariantBytes(indices, {.bits = 8, .compression = 1, .palette = palette}),
        pf::BmpVariantBytes(indices, {.bits = 4, .compression = 2, .palette = palette}),
        pf::BmpVariantBytes(indices, {.bits = 4, .palette = palette}),
        pf::BmpVariantBytes(indices, {.bits = 8, .os2 = true, .palette = palette}),
        pf::BmpVariantBytes(raw16, {.bits = 16, .compression = 3, .masks = {0xF800, 0x7E0, 0x1F}})},
       Picture);
}

TEST_F(PlatformLoaderFuzzTest, DamagedPngFiles) {
  const pf::Pixels p = Pattern();
  Fuzz("png", {Written([&](auto path) { pf::WritePng(path, p, false); }), Written([&](auto path) {
                 pf::WritePng(path, p, true);
               })},
       Picture, ResealPng);
}

TEST_F(PlatformLoaderFuzzTest, DamagedJpegFiles) {
  Fuzz("jpg", {Written([](auto path) { pf::WriteJpeg(path, Pattern()); })}, Picture);
}

TEST_F(PlatformLoaderFuzzTest, DamagedTgaFiles) {
  const pf::Pixels p = Pattern();
  Fuzz("tga",
       {pf::TgaBytes(p, {}), pf::TgaBytes(p, {.bits = 32, .rle = true, .origin = 0x20}),
        pf::TgaBytes(p, {.bits = 24, .rle = true})},
       Picture);
}

TEST_F(PlatformLoaderFuzzTest, DamagedWavFiles) {
  std::vector<int16_t> samples;
  for (float s : Chirp(2000)) samples.push_back(int16_t(s * 32767));
  Fuzz("wav", {Written([&](auto path) { pf::WriteWav(path, samples, 1, 22050); })}, Sound);
}

TEST_F(PlatformLoaderFuzzTest, DamagedOggFiles) {
  Fuzz("ogg", {Written([](auto path) { pf::WriteOgg(path, Chirp(4000), 22050); })}, Sound,
       ResealOgg);
}

}  // namespace
