// Loading pictures: formats, black as transparency, cells, and bad files.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include "platform/images.h"
#include "platform/picture.h"
#include "platform/testing.h"
#include "platform_fixture.h"
#include "platform_files.h"

namespace pt = platform_testing;
namespace pf = platform_files;

namespace {

// Colours are packed with alpha in the top byte, so kBlack is opaque black while a plain 0 is
// fully clear black.
constexpr uint32_t kBlack = 0xFF000000, kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF,
                   kWhite = 0xFFFFFFFF;

// 4x2: black, red, green, blue / white, black, half-transparent red, clear.
pf::Pixels Sample() { return {4, 2, {kBlack, kRed, kGreen, kBlue, kWhite, kBlack, 0x80FF0000, 0}}; }

// The fixture inherits PlatformTest, so each test starts from a reset platform with 1024x768
// graphics already open.
class PlatformImagesTest : public PlatformTest {
 protected:
  // Reads one cell's pixels straight from the platform's image record; .at throws for a frame past
  // the last cell, so a wrong frame count fails the test.
  static const std::vector<uint32_t>& CellOf(ObjectHandle h, int frame = 0) {
    return platform::FindImage(h)->cells.at(frame).argb;
  }
};

// Flags -1 are what clear the black: the same 24-bit BMP loaded with flags 0 keeps its black
// opaque, as UnmaskedFlagsKeepBlackOpaque shows.
TEST_F(PlatformImagesTest, PicturesWithoutAlphaTurnPureBlackTransparent) {
  const pf::Pixels p = Sample();
  pf::WriteBmp(pf::TempPath("s24.bmp"), p, 24);
  pf::WritePng(pf::TempPath("rgb.png"), p, false);
  pf::WriteTga(pf::TempPath("s24.tga"), p, {});
  pf::WriteTga(pf::TempPath("s24rle.tga"), p, {.rle = true, .origin = 0x20});
  // A 32-bit TGA whose header declares no alpha bits is treated like the 24-bit files, so its
  // black is cleared too.
  pf::WriteTga(pf::TempPath("s32-no-alpha-bits.tga"), p, {.bits = 32, .alphaBits = 0});
  for (const char* name :
       {"s24.bmp", "rgb.png", "s24.tga", "s24rle.tga", "s32-no-alpha-bits.tga"}) {
    const ObjectHandle h = LoadImage(pf::TempPath(name), -1);
    ASSERT_NE(h, 0) << name;
    // Without alpha, the half-transparent red at index 6 loses its 0x80 and becomes opaque kRed,
    // and the clear 0 at index 7 reads as pure black and so stays 0.
    const std::vector<uint32_t> want = {0, kRed, kGreen, kBlue, kWhite, 0, kRed, 0};
    EXPECT_EQ(CellOf(h), want) << name << ": black clear, everything else opaque";
  }
}

TEST_F(PlatformImagesTest, PicturesWithAlphaKeepItAndKeepTheirBlack) {
  const pf::Pixels p = Sample();
  pf::WriteBmp(pf::TempPath("s32.bmp"), p, 32);
  pf::WritePng(pf::TempPath("rgba.png"), p, true);
  pf::WriteTga(pf::TempPath("s32.tga"), p, {.bits = 32});
  pf::WriteTga(pf::TempPath("s32rle.tga"), p, {.bits = 32, .rle = true});
  for (const char* name : {"s32.bmp", "rgba.png", "s32.tga", "s32rle.tga"}) {
    const ObjectHandle h = LoadImage(pf::TempPath(name), -1);
    ASSERT_NE(h, 0) << name;
    // With alpha kept, every pixel comes back as written, including opaque black at indices 0 and
    // 5 and the 0x80 alpha at index 6.
    EXPECT_EQ(CellOf(h), p.argb) << name;
  }
}

TEST_F(PlatformImagesTest, JpegLoadsCloseToItsColoursWithBlackClear) {
  // Left half black, right half white; JPEG is lossy, so only pixels away from the edge at x = 8
  // are checked.
  pf::Pixels p{16, 16, std::vector<uint32_t>(256, kBlack)};
  for (int y = 0; y < 16; ++y)
    for (int x = 8; x < 16; ++x) p.argb[y * 16 + x] = kWhite;
  pf::WriteJpeg(pf::TempPath("half.jpg"), p);
  const ObjectHandle h = LoadImage(pf::TempPath("half.jpg"), -1);
  ASSERT_NE(h, 0);
  EXPECT_EQ(ImageWidth(h), 16);
  EXPECT_EQ(ImageHeight(h), 16);
  EXPECT_EQ(CellOf(h)[0], 0u) << "pure black, far from the edge";
  // Pixel 15 is the last one of the top row, in the white half; its low byte needs only come near
  // 255 after compression.
  EXPECT_GE(CellOf(h)[15] & 0xFF, 250u);
}

TEST_F(PlatformImagesTest, UnmaskedFlagsKeepBlackOpaque) {
  pf::WriteBmp(pf::TempPath("s24.bmp"), Sample(), 24);
  // With flags 0 the first pixel stays 0xFF000000 instead of becoming 0.
  EXPECT_EQ(CellOf(LoadImage(pf::TempPath("s24.bmp"), 0))[0], kBlack);
}

TEST_F(PlatformImagesTest, AnimImageCutsCellsRowByRow) {
  // A 3x2 grid of 2x2 cells; cell n is filled with colour n + 1.
  pf::Pixels p{6, 4, std::vector<uint32_t>(24)};
  // Each pixel's value is its cell number plus 1: for pixel (5, 3), y / 2 = 1 and x / 2 = 2, so
  // the cell is 1 * 3 + 2 = 5 and the value is 0xFF000006.
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 6; ++x) p.argb[y * 6 + x] = 0xFF000000u | (y / 2 * 3 + x / 2 + 1);
  pf::WritePng(pf::TempPath("grid.png"), p, false);
  pf::WriteTga(pf::TempPath("grid.tga"), p, {.rle = true});
  for (const char* name : {"grid.png", "grid.tga"}) {
    // Cells are 2x2, starting at cell 1, with 5 of them, so frame f holds cell f + 1 in colour f +
    // 2; these near-black colours are not pure black, so flags -1 leave them opaque.
    const ObjectHandle h = LoadAnimImage(pf::TempPath(name), 2, 2, 1, 5, -1);
    ASSERT_NE(h, 0) << name;
    EXPECT_EQ(ImageFrames(h), 5);
    EXPECT_EQ(ImageWidth(h), 2);
    for (int frame = 0; frame < 5; ++frame)
      EXPECT_EQ(CellOf(h, frame), std::vector<uint32_t>(4, 0xFF000000u | (frame + 2)))
          << name << " frame " << frame;
  }

  // The grid holds 3 x 2 = 6 cells, so 7 cells starting at cell 0 cannot be cut.
  EXPECT_EQ(LoadAnimImage(pf::TempPath("grid.png"), 2, 2, 0, 7, -1), 0) << "only six cells";
  // Five cells starting at cell 2 would need cells 2 to 6, one past the last.
  EXPECT_EQ(LoadAnimImage(pf::TempPath("grid.png"), 2, 2, 2, 5, -1), 0);
  // A cell width of 0 is refused.
  EXPECT_EQ(LoadAnimImage(pf::TempPath("grid.png"), 0, 2, 0, 1, -1), 0);
}

TEST_F(PlatformImagesTest, HandlesAreIssuedInLoadOrderAndFailuresIssueNone) {
  pf::WriteBmp(pf::TempPath("s24.bmp"), Sample(), 24);
  const std::string good = pf::TempPath("s24.bmp");
  // SetUp resets the platform, so the first handle issued is 1.
  EXPECT_EQ(LoadImage(good, -1), 1);
  // The failed load uses up no number: the next successful LoadImage still gets 2.
  EXPECT_EQ(LoadImage("missing.bmp", -1), 0);
  ImageObject object = LoadImageObject(good, -1);
  EXPECT_EQ(LoadImage(good, -1), 2) << "an object has no handle until asked";
  // The first call registers the object under the next number, 3; a second call returns that same
  // handle instead of issuing 4.
  EXPECT_EQ(HandleFromObject(object), 3);
  EXPECT_EQ(HandleFromObject(object), 3);
}

TEST_F(PlatformImagesTest, AutoMidHandleCentresImagesLoadedAfterIt) {
  pf::WriteBmp(pf::TempPath("s24.bmp"), Sample(), 24);
  // Loaded before AutoMidHandle(1), so its handle stays at 0.
  const ObjectHandle before = LoadImage(pf::TempPath("s24.bmp"), -1);
  AutoMidHandle(1);
  const ObjectHandle after = LoadImage(pf::TempPath("s24.bmp"), -1);
  EXPECT_EQ(platform::FindImage(before)->handleX, 0);
  // Sample is 4x2, so the centre is (4 / 2, 2 / 2) = (2, 1).
  EXPECT_EQ(platform::FindImage(after)->handleX, 2);
  EXPECT_EQ(platform::FindImage(after)->handleY, 1);
}

// Every bad file gives handle 0 and the program runs on.
TEST_F(PlatformImagesTest, BadFilesGiveNoImage) {
  // At 40x40 the good files are long enough for the scramble loop, which starts at byte 30, to
  // change many bytes.
  pf::Pixels big{40, 40, std::vector<uint32_t>(1600, kRed)};
  pf::WriteBmp(pf::TempPath("good.bmp"), big, 24);
  pf::WriteJpeg(pf::TempPath("good.jpg"), big);
  pf::WritePng(pf::TempPath("good.png"), big, true);
  // Empty files, random bytes and bare format signatures; each must give handle 0.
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
    // Every seventh byte from offset 30 on is flipped, which leaves the first 30 bytes as written.
    for (size_t i = 30; i < bytes.size(); i += 7) bytes[i] ^= 0xA5;
    bad.push_back({std::string("scrambled-") + name, bytes});
  }
  for (const auto& [name, bytes] : bad) {
    pf::WriteBytes(pf::TempPath(name), bytes);
    // Scrambled data may still decode to some picture; it must not crash.
    const ObjectHandle h = LoadImage(pf::TempPath(name), -1);
    // rfind at position 0 is a starts-with test; the handle of a scrambled file is not checked,
    // because such a file only has to load without crashing.
    if (name.rfind("scrambled", 0) != 0) {
      EXPECT_EQ(h, 0) << name;
    }
  }
  EXPECT_EQ(LoadImage(pf::TempPath("no-such-file.png"), -1), 0);
  // The temp folder exists but is a directory, and loading it gives 0.
  EXPECT_EQ(LoadImage(pf::TempFolder(), -1), 0) << "a folder";
  EXPECT_NE(LoadImage(pf::TempPath("good.png"), -1), 0) << "still working afterwards";
}

// Bitmaps as paint programs write them: each holds the same 9x3 picture of
// runs and single pixels, in its own way. The odd width tests row padding
// and half-filled bytes.
TEST_F(PlatformImagesTest, BmpVariantsLoadWithTheirPixels) {
  // Palette entries are 0xRRGGBB without alpha; index 0 is black, so flags -1 turn it clear.
  const std::vector<uint32_t> palette = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF};
  const pf::Pixels indices{9, 3, {1, 1, 1, 1, 2, 3, 1, 0, 0,  //
                                  0, 0, 0, 0, 0, 0, 0, 0, 0,  //
                                  3, 2, 1, 3, 2, 1, 3, 2, 2}};
  // Black becomes clear, every other colour opaque.
  std::vector<uint32_t> want;
  // For example, index 2 gives 0xFF000000 | 0x00FF00 = 0xFF00FF00, and index 0 gives 0.
  for (uint32_t i : indices.argb) want.push_back(i == 0 ? 0 : 0xFF000000u | palette[i]);
  // The same picture as raw pixels of other depths.
  auto raw = [&](std::vector<uint32_t> colours) {
    // Swaps each palette index for a pixel value of another depth, so an index of 1 becomes
    // colours[1].
    pf::Pixels p = indices;
    for (uint32_t& v : p.argb) v = colours[v];
    return p;
  };
  // The 1-bit row needs its own picture because indices 2 and 3 do not fit in one bit; at 9 pixels
  // a row fills one byte and one bit of the next.
  const pf::Pixels twoColours{
      9, 3, {1, 1, 0, 1, 0, 0, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1}};
  std::vector<uint32_t> wantTwo;
  // Entry 1 of the 1-bit palette is white and entry 0 is black, which turns clear.
  for (uint32_t i : twoColours.argb) wantTwo.push_back(i ? kWhite : 0);
  struct Row {
    std::string name;
    pf::Pixels values;
    pf::BmpVariant variant;
    std::vector<uint32_t> want;
  };
  // In these rows compression 1 and 2 are the 8-bit and 4-bit run-length forms, and 3 means the
  // bit masks come from .masks.
  const std::vector<Row> rows = {
      {"1-bit", twoColours, {.bits = 1, .palette = {0, 0xFFFFFF}}, wantTwo},
      {"4-bit", indices, {.bits = 4, .palette = palette}, want},
      {"8-bit", indices, {.bits = 8, .palette = palette}, want},
      {"8-bit RLE", indices, {.bits = 8, .compression = 1, .palette = palette}, want},
      {"4-bit RLE", indices, {.bits = 4, .compression = 2, .palette = palette}, want},
      {"16-bit 555", raw({0, 0x7C00, 0x03E0, 0x001F}), {.bits = 16}, want},
      {"16-bit 565",
       raw({0, 0xF800, 0x07E0, 0x001F}),
       {.bits = 16, .compression = 3, .masks = {0xF800, 0x07E0, 0x001F}},
       want},
      {"OS/2 8-bit", indices, {.bits = 8, .os2 = true, .palette = palette}, want},
      {"OS/2 24-bit", raw(palette), {.bits = 24, .os2 = true}, want},
      // Masks wider than 24 bits: 28 of red, 2 each of green and blue.
      {"32-bit wide masks",
       raw({0, 0xFFFFFFF0, 0x0000000C, 0x00000003}),
       {.bits = 32, .compression = 3, .masks = {0xFFFFFFF0, 0x0000000C, 0x00000003}},
       want},
  };
  // Every row overwrites the same file, so each row loads it before the next one writes.
  for (const Row& row : rows) {
    const std::string path = pf::TempPath("variant.bmp");
    pf::WriteBytes(path, pf::BmpVariantBytes(row.values, row.variant));
    // A file that loads prints nothing, so any decoder warning on stderr fails that row.
    testing::internal::CaptureStderr();
    const ObjectHandle h = LoadImage(path, -1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << row.name;
    ASSERT_NE(h, 0) << row.name;
    EXPECT_EQ(CellOf(h), row.want) << row.name;
  }
}

TEST_F(PlatformImagesTest, TgaStoredFromAnyCornerLoadsRightWayUp) {
  // 3x2 and every pixel different, so any turn or mirror shows.
  const pf::Pixels p{3, 2, {kRed, kGreen, kBlue, kWhite, 0xFF123456, 0xFF654321}};
  // The origin values cover the four corners a TGA's rows and columns can start from; each is
  // written plain and run-length packed, for eight files in all.
  for (uint8_t origin : {0x00, 0x20, 0x10, 0x30})
    for (bool rle : {false, true}) {
      const std::string path = pf::TempPath("corner.tga");
      pf::WriteTga(path, p, {.rle = rle, .origin = origin});
      // No pixel here is black, so flags 0 keep the comparison exact.
      const ObjectHandle h = LoadImage(path, 0);
      ASSERT_NE(h, 0) << int(origin) << " rle " << rle;
      EXPECT_EQ(CellOf(h), p.argb) << "origin bits " << int(origin) << " rle " << rle;
    }
}

TEST_F(PlatformImagesTest, TgaSkipsItsImageIdAndColourMap) {
  const pf::Pixels p{2, 1, {kRed, kBlue}};
  std::vector<uint8_t> b = pf::TgaBytes(p, {});
  b[0] = 3;   // three bytes of image id
  b[1] = 1;   // a colour map of
  b[5] = 2;   // two entries
  b[7] = 24;  // of three bytes each
  // The 3 id bytes and the two 3-byte map entries, 9 bytes in all, go right after the 18-byte
  // header, so the pixels start only after them.
  b.insert(b.begin() + 18, 3 + 2 * 3, 0x77);
  pf::WriteBytes(pf::TempPath("id-and-map.tga"), b);
  const ObjectHandle h = LoadImage(pf::TempPath("id-and-map.tga"), 0);
  ASSERT_NE(h, 0);
  // If any of the 9 inserted bytes were read as pixels, the two pixels would not match.
  EXPECT_EQ(CellOf(h), p.argb);
}

// ru_maxrss is the peak resident size so far, in kilobytes on Linux, and it never falls, so a
// difference shows only growth past the earlier peak.
long PeakMemoryKb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// The reason each bad TGA gives, and no large allocation for a header that
// promises more pixels than the file holds.
TEST_F(PlatformImagesTest, BadTgaFilesSayWhyWithoutReservingWhatTheHeaderClaims) {
  using platform::LoadResult;
  const pf::Pixels p{4, 2, Sample().argb};
  const std::vector<uint8_t> plain = pf::TgaBytes(p, {});
  const std::vector<uint8_t> packed = pf::TgaBytes(p, {.rle = true});
  // Builds a bare 18-byte header: type at byte 2, width and height as little-endian 16-bit values
  // at 12 and 14, and bits per pixel at 16; all other bytes are zero.
  auto header = [](int type, int width, int height, int bits) {
    std::vector<uint8_t> b(18);
    b[2] = uint8_t(type);
    b[12] = uint8_t(width), b[13] = uint8_t(width >> 8);
    b[14] = uint8_t(height), b[15] = uint8_t(height >> 8);
    b[16] = uint8_t(bits);
    return b;
  };
  // Appends filler bytes so that a header has a small body behind it.
  auto withBody = [](std::vector<uint8_t> b, size_t bytes) {
    b.resize(b.size() + bytes, 0x81);
    return b;
  };
  // The packet byte is replaced but the pixel bytes after it stay, so the file is long enough and
  // the fault is Damaged, not Truncated.
  std::vector<uint8_t> overrun = pf::TgaBytes({1, 1, {kRed}}, {.rle = true});
  overrun[18] = 0x81;  // a run of two pixels in a picture of one
  // The 16000-square rows claim 16000 * 16000 * 4 bytes, yet they fail as Truncated with only 4000
  // bytes behind them; 65535 square is refused as TooLarge.
  const std::vector<std::tuple<std::string, std::vector<uint8_t>, LoadResult>> rows = {
      {"header only", header(2, 4, 2, 24), LoadResult::Truncated},
      {"last byte missing", {plain.begin(), plain.end() - 1}, LoadResult::Truncated},
      {"run-length data cut", {packed.begin(), packed.end() - 2}, LoadResult::Truncated},
      {"run past the last pixel", overrun, LoadResult::Damaged},
      {"no width", header(2, 0, 2, 24), LoadResult::Damaged},
      {"65535 square", withBody(header(2, 65535, 65535, 32), 4000), LoadResult::TooLarge},
      {"16000 square, plain", withBody(header(2, 16000, 16000, 32), 4000), LoadResult::Truncated},
      {"16000 square, packed", withBody(header(10, 16000, 16000, 32), 4000), LoadResult::Truncated},
      {"colour-mapped", withBody(header(1, 4, 2, 8), 100), LoadResult::PictureVariant},
      {"16-bit colour", withBody(header(2, 4, 2, 16), 100), LoadResult::PictureVariant},
      {"grey", withBody(header(3, 4, 2, 8), 100), LoadResult::PictureVariant},
      {"shorter than a header", {plain.begin(), plain.begin() + 17}, LoadResult::NotAPicture},
  };
  // Read once before the loop, so the bound covers every row's load.
  const long before = PeakMemoryKb();
  for (const auto& [what, bytes, want] : rows) {
    pf::WriteBytes(pf::TempPath("bad.tga"), bytes);
    // Each result is turned into text with Describe before the comparison, so a mismatch prints
    // readable reasons.
    platform::Picture picture;
    EXPECT_STREQ(Describe(platform::LoadPicture(pf::TempPath("bad.tga"), picture)), Describe(want))
        << what;
  }
  // 64 MiB is far below what the headers claim, so reserving the claimed pixels before reading
  // them would exceed it.
  EXPECT_LT(PeakMemoryKb() - before, 64 * 1024) << "a 16000-square picture takes 1 GB";
}

}  // namespace
