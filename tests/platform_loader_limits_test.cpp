// Small files whose headers claim a huge picture or a long sound: each is
// refused with its reason before the loader reserves what the header
// claims, and a picture or sound that the machine has no room for is
// refused too, not the end of the program.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <fstream>
#include <functional>
#include <string>

#include "platform/sounds.h"
#include "platform_files.h"
#include "platform_fixture.h"

namespace pf = platform_files;

namespace {

constexpr int kHuge = 16384;  // the longest side any loader takes

// A field of /proc/self/status, in kB.
long StatusKb(const std::string& field) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind(field + ":", 0) == 0) return std::stol(line.substr(field.size() + 1));
  return -1;
}

// How far the process's resident memory rose above where it stood while
// `run` ran. Clearing the high-water mark lets each load be measured alone,
// whatever the tests before it took; where the system does not allow that,
// only a rise above the highest mark so far shows.
long PeakGrowthKb(const std::function<void()>& run) {
  std::ofstream clear("/proc/self/clear_refs");
  clear << "5" << std::flush;
  const bool cleared = clear.good();
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const long before = cleared ? StatusKb("VmRSS") : usage.ru_maxrss;
  run();
  getrusage(RUSAGE_SELF, &usage);
  return (cleared ? StatusKb("VmHWM") : usage.ru_maxrss) - before;
}

void SetBigEndian(std::vector<uint8_t>& b, size_t at, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) b[at + i] = uint8_t(v >> (8 * (bytes - 1 - i)));
}

void SetLittleEndian(std::vector<uint8_t>& b, size_t at, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) b[at + i] = uint8_t(v >> (8 * i));
}

const pf::Pixels kSmall{16, 16, std::vector<uint32_t>(256, 0xFF808080)};

// A real 16x16 PNG whose header, checksum and all, claims 16384 square.
std::vector<uint8_t> HugePng() {
  pf::WritePng(pf::TempPath("small.png"), kSmall, true);
  std::vector<uint8_t> b = pf::ReadBytes(pf::TempPath("small.png"));
  SetBigEndian(b, 16, kHuge, 4);
  SetBigEndian(b, 20, kHuge, 4);
  SetBigEndian(b, 29, pf::Crc32(&b[12], 17), 4);
  return b;
}

// A real 16x16 JPEG, end marker and all, whose frame header claims 16384 square.
std::vector<uint8_t> HugeJpeg() {
  pf::WriteJpeg(pf::TempPath("small.jpg"), kSmall);
  std::vector<uint8_t> b = pf::ReadBytes(pf::TempPath("small.jpg"));
  for (size_t at = 2; at + 9 < b.size(); ++at)
    if (b[at] == 0xFF && b[at + 1] == 0xC0) {
      SetBigEndian(b, at + 5, kHuge, 2);
      SetBigEndian(b, at + 7, kHuge, 2);
      break;
    }
  return b;
}

// A run-length encoded 16x16 bitmap whose header claims 16384 square.
std::vector<uint8_t> HugeRleBmp() {
  pf::Pixels indices{16, 16, std::vector<uint32_t>(256, 1)};
  std::vector<uint8_t> b =
      pf::BmpVariantBytes(indices, {.bits = 8, .compression = 1, .palette = {0, 0x808080}});
  SetLittleEndian(b, 18, kHuge, 4);
  SetLittleEndian(b, 22, kHuge, 4);
  return b;
}

// A tenth of a second of WAV whose data chunk claims 2 GB.
std::vector<uint8_t> HugeWav() {
  pf::WriteWav(pf::TempPath("small.wav"), std::vector<int16_t>(4410), 1, 44100);
  std::vector<uint8_t> b = pf::ReadBytes(pf::TempPath("small.wav"));
  SetLittleEndian(b, 40, 0x7FFFFFF0, 4);
  return b;
}

class PlatformLoaderLimitsTest : public PlatformTest {
 protected:
  // Loads the file and returns what it said on stderr.
  static std::string Refusal(const std::string& path, bool sound) {
    testing::internal::CaptureStderr();
    const ObjectHandle h = sound ? LoadSound(path, 1) : LoadImage(path, -1);
    EXPECT_EQ(h, 0) << path;
    return testing::internal::GetCapturedStderr();
  }
};

TEST_F(PlatformLoaderLimitsTest, SmallFilesClaimingHugePicturesOrLongSoundsCostLittle) {
  struct Row {
    std::string name;
    std::function<void(const std::string&)> write;
    std::string reason;
  };
  const auto bytes = [](std::vector<uint8_t> (*make)()) {
    return [make](const std::string& path) { pf::WriteBytes(path, make()); };
  };
  const std::vector<Row> rows = {
      {"huge.png", bytes(HugePng), "truncated"},
      {"huge.jpg", bytes(HugeJpeg), "truncated"},
      {"huge-rle.bmp", bytes(HugeRleBmp), "truncated"},
      {"huge.wav", bytes(HugeWav), "truncated"},
      // An hour of silence at 8 kHz: 0.6 GB once mixed.
      {"hour.ogg", [](const std::string& path) { pf::WriteSilentOgg(path, 3600, 8000, 3600); },
       "too large"},
  };
  for (const Row& row : rows) {
    const std::string path = pf::TempPath(row.name);
    row.write(path);
    ASSERT_LT(pf::ReadBytes(path).size(), 1024u * 1024) << row.name << " is a small file";
    const bool sound =
        row.name.find(".ogg") != row.name.npos || row.name.find(".wav") != row.name.npos;
    std::string said;
    const long grew = PeakGrowthKb([&] { said = Refusal(path, sound); });
    EXPECT_EQ(said, "voidgate: cannot load " + path + ": " + row.reason + "\n") << row.name;
    EXPECT_LT(grew, 64 * 1024) << row.name << " took " << grew / 1024 << " MiB";
  }
}

// Pages may understate the length; decoding stops at the limit all the same.
TEST_F(PlatformLoaderLimitsTest, AnOggStatingLessThanItHoldsStopsAtTheLengthLimit) {
  const std::string path = pf::TempPath("hour-stating-a-second.ogg");
  pf::WriteSilentOgg(path, 3600, 44100, 1);
  EXPECT_EQ(Refusal(path, true), "voidgate: cannot load " + path + ": too large\n");
}

TEST_F(PlatformLoaderLimitsTest, ALongQuietOggWithinTheLimitLoadsWhole) {
  const std::string path = pf::TempPath("minute.ogg");
  pf::WriteSilentOgg(path, 60, 8000, 60);
  const ObjectHandle sound = LoadSound(path, 1);
  ASSERT_NE(sound, 0);
  EXPECT_NEAR(double(platform::FindSound(sound)->frames()), 60.0 * platform::kMixRate,
              0.1 * platform::kMixRate);
}

#if !defined(__SANITIZE_ADDRESS__)
// The sanitizer ends the process itself when memory runs out, so this runs
// in the plain build only.
TEST_F(PlatformLoaderLimitsTest, WhatTheMachineHasNoRoomForIsRefused) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");  // the sound output runs a thread
  // Truthful files: 32 MB of 1-bit rows that deflate packs into kilobytes,
  // 1 GB once turned into pixels; and 19 minutes of quiet, 200 MB once mixed.
  const std::string picture = pf::TempPath("huge-1bit.png");
  {
    FILE* f = std::fopen(picture.c_str(), "wb");
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_init_io(png, f);
    png_set_IHDR(png, info, kHuge, kHuge, 1, PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::vector<uint8_t> row(kHuge / 8);
    for (int y = 0; y < kHuge; ++y) png_write_row(png, row.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
  }
  const std::string sound = pf::TempPath("19min.ogg");
  pf::WriteSilentOgg(sound, 19 * 60, 8000, 19 * 60);
  const auto loadUnderLimit = [](const std::function<ObjectHandle()>& load) {
    const rlim_t room = rlim_t(StatusKb("VmSize") + 100 * 1024) * 1024;
    const rlimit limit{room, room};
    setrlimit(RLIMIT_AS, &limit);
    std::exit(load() == 0 ? 0 : 1);
  };
  EXPECT_EXIT(loadUnderLimit([&] { return LoadImage(picture, -1); }), testing::ExitedWithCode(0),
              "cannot load .*huge-1bit.png: not enough memory");
  EXPECT_EXIT(loadUnderLimit([&] { return LoadSound(sound, 1); }), testing::ExitedWithCode(0),
              "cannot load .*19min.ogg: not enough memory");
}
#endif

}  // namespace
