// A file that gives no picture or sound says so in one line on stderr,
// naming the file and the reason; a file that loads says nothing.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "platform_files.h"
#include "platform_fixture.h"

namespace pf = platform_files;

namespace {

using Loader = std::function<ObjectHandle(const std::string&)>;

// All loaders share one signature, so each row can pick a picture, a sound or cells.
ObjectHandle Picture(const std::string& path) { return LoadImage(path, -1); }
ObjectHandle Sound(const std::string& path) { return LoadSound(path, 0); }
// Cells are 2 high, start at cell 0 and use flags -1; with the 4x2 good.png a width of 2 yields
// two cells, so Cells(2, 3) asks for one too many and Cells(0, 1) has zero width.
Loader Cells(int width, int count) {
  return [=](const std::string& path) { return LoadAnimImage(path, width, 2, 0, count, -1); };
}

struct Row {
  std::string name;
  std::optional<std::vector<uint8_t>> bytes;  // none: the file does not exist
  Loader load;
  // The text expected after the path in the stderr line.
  std::string reason;
};

// Keeps the leading fraction of a good file; 0.5 of 101 bytes keeps 50, because the cast rounds
// down.
std::vector<uint8_t> Cut(const std::string& name, double keep) {
  std::vector<uint8_t> b = pf::ReadBytes(pf::TempPath(name));
  b.resize(size_t(b.size() * keep));
  return b;
}

// The same 16-bit PCM file with another format tag (0x55 is MP3).
std::vector<uint8_t> WavOfTag(const std::string& name, uint16_t tag) {
  std::vector<uint8_t> b = pf::ReadBytes(pf::TempPath(name));
  // The tag is written low byte first over bytes 20 and 21.
  b[20] = uint8_t(tag);
  b[21] = uint8_t(tag >> 8);
  return b;
}

// The same file with the 32-bit field at `at` changed.
std::vector<uint8_t> WithField(const std::string& name, size_t at, uint32_t value) {
  std::vector<uint8_t> b = pf::ReadBytes(pf::TempPath(name));
  // Writes value little-endian over four bytes; the rows below use offset 24 for the WAV's rate
  // and offset 40 for its data length.
  for (int i = 0; i < 4; ++i) b[at + i] = uint8_t(value >> (8 * i));
  return b;
}

// A JPEG cut short with its end marker put back.
std::vector<uint8_t> EndMarkerAfter(std::vector<uint8_t> b) {
  // 0xFF 0xD9 is the JPEG end-of-image marker, so a file missing data looks complete, and the
  // expected reason is damaged, not truncated.
  b.push_back(0xFF);
  b.push_back(0xD9);
  return b;
}

// A complete WAV followed by a chunk that claims more than the file holds.
std::vector<uint8_t> WithCutTail(const std::string& name) {
  std::vector<uint8_t> b = pf::ReadBytes(pf::TempPath(name));
  // The size bytes 0xE8 0x03 0 0 read as 1000 little-endian, but only the 4 bytes of INFO follow.
  const uint8_t tail[] = {'L', 'I', 'S', 'T', 0xE8, 0x03, 0, 0, 'I', 'N', 'F', 'O'};
  b.insert(b.end(), std::begin(tail), std::end(tail));
  return b;
}

// Writes the good files the bad ones are made from.
void WriteGoodFiles() {
  // Every bad file below is cut or patched from these, so they are written first.
  const pf::Pixels grid{4, 2, std::vector<uint32_t>(8, 0xFFFF0000)};
  pf::WritePng(pf::TempPath("good.png"), grid, false);
  pf::WriteBmp(pf::TempPath("wide.bmp"), {20000, 1, std::vector<uint32_t>(20000)}, 24);
  pf::WriteBmp(pf::TempPath("good.bmp"), grid, 24);
  pf::Pixels gradient{128, 128, {}};
  for (uint32_t i = 0; i < 128 * 128; ++i) gradient.argb.push_back(0xFF000000u | i * 2654435761u);
  pf::WriteJpeg(pf::TempPath("good.jpg"), gradient);
  pf::WriteJpeg(pf::TempPath("arithmetic.jpg"), grid, true);
  // 4410 samples at 44100 Hz is a tenth of a second of mono sound.
  pf::WriteWav(pf::TempPath("good.wav"), std::vector<int16_t>(4410, 1000), 1, 44100);
  pf::WriteOgg(pf::TempPath("good.ogg"), std::vector<float>(44100, 0.25f), 44100);
}

class PlatformLoadFailureTest : public PlatformTest {};

TEST_F(PlatformLoadFailureTest, EachFileThatGivesNothingSaysWhyInOneLine) {
  WriteGoodFiles();
  const std::vector<uint8_t> noise(300, 0x5A);
  const std::vector<Row> rows = {
      {"missing.bmp", std::nullopt, Picture, "no such file"},
      {"empty.png", std::vector<uint8_t>{}, Picture, "empty file"},
      {"half.png", Cut("good.png", 0.5), Picture, "truncated"},
      {"noise.jpg", noise, Picture, "not a picture it can read"},
      {"sound-as-picture.png", pf::ReadBytes(pf::TempPath("good.wav")), Picture,
       "not a picture it can read"},
      {"wide.bmp", pf::ReadBytes(pf::TempPath("wide.bmp")), Picture, "too large"},
      {"jpeg-in-bmp.bmp", WithField("good.bmp", 30, 4), Picture,
       "a kind of picture it cannot read"},
      {"half-then-end.jpg", EndMarkerAfter(Cut("good.jpg", 0.5)), Picture, "damaged"},
      {"arithmetic.jpg", pf::ReadBytes(pf::TempPath("arithmetic.jpg")), Picture,
       "a kind of picture it cannot read"},
      {"strip.png", pf::ReadBytes(pf::TempPath("good.png")), Cells(2, 3),
       "fewer cells than asked for"},
      {"strip0.png", pf::ReadBytes(pf::TempPath("good.png")), Cells(0, 1),
       "cell size or count out of range"},
      {"missing.wav", std::nullopt, Sound, "no such file"},
      {"empty.wav", std::vector<uint8_t>{}, Sound, "empty file"},
      {"half.wav", Cut("good.wav", 0.5), Sound, "truncated"},
      {"half.ogg", Cut("good.ogg", 0.6), Sound, "truncated"},
      {"noise.wav", noise, Sound, "not a sound it can read"},
      {"picture-as-sound.ogg", pf::ReadBytes(pf::TempPath("good.png")), Sound,
       "not a sound it can read"},
      {"mp3-in-wav.wav", WavOfTag("good.wav", 0x55), Sound, "a kind of sound it cannot read"},
      // A rate of 2 Hz would make these 0.1 s into half an hour of sound.
      {"2hz.wav", WithField("good.wav", 24, 2), Sound, "a kind of sound it cannot read"},
      {"2gb-data.wav", WithField("good.wav", 40, 0x7FFFFFF0), Sound, "truncated"},
  };
  // Each row writes to a path prefixed with bad-, then expects handle 0 and exactly one stderr
  // line naming that path and the reason.
  for (const Row& row : rows) {
    const std::string path = pf::TempPath("bad-" + row.name);
    // Rows without bytes leave the path unwritten, so the load meets a missing file.
    if (row.bytes) pf::WriteBytes(path, *row.bytes);
    testing::internal::CaptureStderr();
    const ObjectHandle handle = row.load(path);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(handle, 0) << row.name;
    EXPECT_EQ(said, "voidgate: cannot load " + path + ": " + row.reason + "\n") << row.name;
  }
}

// The folder exists, so the reason is not a file rather than no such file.
TEST_F(PlatformLoadFailureTest, AFolderIsNotAFile) {
  testing::internal::CaptureStderr();
  EXPECT_EQ(LoadSound(pf::TempFolder(), 0), 0);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "voidgate: cannot load " + pf::TempFolder() + ": not a file\n");
}

TEST_F(PlatformLoadFailureTest, FilesThatLoadSayNothing) {
  WriteGoodFiles();
  testing::internal::CaptureStderr();
  EXPECT_NE(LoadImage(pf::TempPath("good.png"), -1), 0);
  // Two 2x2 cells fit the 4x2 good.png exactly.
  EXPECT_NE(LoadAnimImage(pf::TempPath("good.png"), 2, 2, 0, 2, -1), 0);
  EXPECT_NE(LoadSound(pf::TempPath("good.wav"), 0), 0);
  EXPECT_NE(LoadSound(pf::TempPath("good.ogg"), 1), 0);
  // The whole sound comes before a LIST chunk whose size runs past the end of the file.
  pf::WriteBytes(pf::TempPath("cut-tail.wav"), WithCutTail("good.wav"));
  EXPECT_NE(LoadSound(pf::TempPath("cut-tail.wav"), 0), 0) << "the sound itself is whole";
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

}  // namespace
