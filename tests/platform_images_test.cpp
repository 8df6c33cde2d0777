// Loading pictures: formats, black as transparency, cells, and bad files.
#include <gtest/gtest.h>

#include "platform/images.h"
#include "platform/testing.h"
#include "platform_fixture.h"
#include "platform_files.h"

namespace pt = platform_testing;
namespace pf = platform_files;

namespace {

constexpr uint32_t kBlack = 0xFF000000, kRed = 0xFFFF0000, kGreen = 0xFF00FF00,
                   kBlue = 0xFF0000FF, kWhite = 0xFFFFFFFF;

// 4x2: black, red, green, blue / white, black, half-transparent red, clear.
pf::Pixels Sample() { return {4, 2, {kBlack, kRed, kGreen, kBlue, kWhite, kBlack, 0x80FF0000, 0}}; }

class PlatformImagesTest : public PlatformTest {
 protected:

  static const std::vector<uint32_t>& CellOf(ObjectHandle h, int frame = 0) {
    return platform::FindImage(h)->cells.at(frame).argb;
  }
};

TEST_F(PlatformImagesTest, PicturesWithoutAlphaTurnPureBlackTransparent) {
  const pf::Pixels p = Sample();
  pf::WriteBmp(pf::TempPath("s24.bmp"), p, 24);
  pf::WritePng(pf::TempPath("rgb.png"), p, false);
  for (const char* name : {"s24.bmp", "rgb.png"}) {
    const ObjectHandle h = LoadImage(pf::TempPath(name), -1);
    ASSERT_NE(h, 0) << name;
    const std::vector<uint32_t> want = {0, kRed, kGreen, kBlue, kWhite, 0, kRed, 0};
    EXPECT_EQ(CellOf(h), want) << name << ": black clear, everything else opaque";
  }
}

TEST_F(PlatformImagesTest, PicturesWithAlphaKeepItAndKeepTheirBlack) {
  const pf::Pixels p = Sample();
  pf::WriteBmp(pf::TempPath("s32.bmp"), p, 32);
  pf::WritePng(pf::TempPath("rgba.png"), p, true);
  for (const char* name : {"s32.bmp", "rgba.png"}) {
    const ObjectHandle h = LoadImage(pf::TempPath(name), -1);
    ASSERT_NE(h, 0) << name;
    EXPECT_EQ(CellOf(h), p.argb) << name;
  }
}

TEST_F(PlatformImagesTest, JpegLoadsCloseToItsColoursWithBlackClear) {
  pf::Pixels p{16, 16, std::vector<uint32_t>(256, kBlack)};
  for (int y = 0; y < 16; ++y)
    for (int x = 8; x < 16; ++x) p.argb[y * 16 + x] = kWhite;
  pf::WriteJpeg(pf::TempPath("half.jpg"), p);
  const ObjectHandle h = LoadImage(pf::TempPath("half.jpg"), -1);
  ASSERT_NE(h, 0);
  EXPECT_EQ(ImageWidth(h), 16);
  EXPECT_EQ(ImageHeight(h), 16);
  EXPECT_EQ(CellOf(h)[0], 0u) << "pure black, far from the edge";
  EXPECT_GE(CellOf(h)[15] & 0xFF, 250u);
}

TEST_F(PlatformImagesTest, UnmaskedFlagsKeepBlackOpaque) {
  pf::WriteBmp(pf::TempPath("s24.bmp"), Sample(), 24);
  EXPECT_EQ(CellOf(LoadImage(pf::TempPath("s24.bmp"), 0))[0], kBlack);
}

TEST_F(PlatformImagesTest, AnimImageCutsCellsRowByRow) {
  // A 3x2 grid of 2x2 cells; cell n is filled with colour n + 1.
  pf::Pixels p{6, 4, std::vector<uint32_t>(24)};
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 6; ++x) p.argb[y * 6 + x] = 0xFF000000u | (y / 2 * 3 + x / 2 + 1);
  pf::WritePng(pf::TempPath("grid.png"), p, false);
  const ObjectHandle h = LoadAnimImage(pf::TempPath("grid.png"), 2, 2, 1, 5, -1);
  ASSERT_NE(h, 0);
  EXPECT_EQ(ImageFrames(h), 5);
  EXPECT_EQ(ImageWidth(h), 2);
  for (int frame = 0; frame < 5; ++frame)
    EXPECT_EQ(CellOf(h, frame), std::vector<uint32_t>(4, 0xFF000000u | (frame + 2))) << frame;

  EXPECT_EQ(LoadAnimImage(pf::TempPath("grid.png"), 2, 2, 0, 7, -1), 0) << "only six cells";
  EXPECT_EQ(LoadAnimImage(pf::TempPath("grid.png"), 2, 2, 2, 5, -1), 0);
  EXPECT_EQ(LoadAnimImage(pf::TempPath("grid.png"), 0, 2, 0, 1, -1), 0);
}

TEST_F(PlatformImagesTest, HandlesAreIssuedInLoadOrderAndFailuresIssueNone) {
  pf::WriteBmp(pf::TempPath("s24.bmp"), Sample(), 24);
  const std::string good = pf::TempPath("s24.bmp");
  EXPECT_EQ(LoadImage(good, -1), 1);
  EXPECT_EQ(LoadImage("missing.bmp", -1), 0);
  ImageObject object = LoadImageObject(good, -1);
  EXPECT_EQ(LoadImage(good, -1), 2) << "an object has no handle until asked";
  EXPECT_EQ(HandleFromObject(object), 3);
  EXPECT_EQ(HandleFromObject(object), 3);
}

TEST_F(PlatformImagesTest, AutoMidHandleCentresImagesLoadedAfterIt) {
  pf::WriteBmp(pf::TempPath("s24.bmp"), Sample(), 24);
  const ObjectHandle before = LoadImage(pf::TempPath("s24.bmp"), -1);
  AutoMidHandle(1);
  const ObjectHandle after = LoadImage(pf::TempPath("s24.bmp"), -1);
  EXPECT_EQ(platform::FindImage(before)->handleX, 0);
  EXPECT_EQ(platform::FindImage(after)->handleX, 2);
  EXPECT_EQ(platform::FindImage(after)->handleY, 1);
}

// Every bad file gives handle 0 and the program runs on.
TEST_F(PlatformImagesTest, BadFilesGiveNoImage) {
  pf::Pixels big{40, 40, std::vector<uint32_t>(1600, kRed)};
  pf::WriteBmp(pf::TempPath("good.bmp"), big, 24);
  pf::WriteJpeg(pf::TempPath("good.jpg"), big);
  pf::WritePng(pf::TempPath("good.png"), big, true);
  std::vector<std::pair<std::string, std::vector<uint8_t>>> bad = {
      {"empty.png", {}},
      {"garbage.jpg", std::vector<uint8_t>(500, 0x5A)},
      {"magic-only.png", {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}},
      {"magic-only.jpg", {0xFF, 0xD8, 0xFF}},
      {"magic-only.bmp", {'B', 'M'}},
  };
  for (const char* name : {"good.bmp", "good.jpg", "good.png"}) {
    std::vector<uint8_t> bytes = pf::ReadBytes(pf::TempPath(name));
    bytes.resize(bytes.size() / 2);
    bad.push_back({std::string("truncated-") + name, bytes});
    bytes = pf::ReadBytes(pf::TempPath(name));
    for (size_t i = 30; i < bytes.size(); i += 7) bytes[i] ^= 0xA5;
    bad.push_back({std::string("scrambled-") + name, bytes});
  }
  for (const auto& [name, bytes] : bad) {
    pf::WriteBytes(pf::TempPath(name), bytes);
    // Scrambled data may still decode to some picture; it must not crash.
    const ObjectHandle h = LoadImage(pf::TempPath(name), -1);
    if (name.rfind("scrambled", 0) != 0) {
      EXPECT_EQ(h, 0) << name;
    }
  }
  EXPECT_EQ(LoadImage(pf::TempPath("no-such-file.png"), -1), 0);
  EXPECT_EQ(LoadImage(pf::TempFolder(), -1), 0) << "a folder";
  EXPECT_NE(LoadImage(pf::TempPath("good.png"), -1), 0) << "still working afterwards";
}

}  // namespace
