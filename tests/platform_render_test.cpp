// Pixels drawn by the offscreen renderer.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/font.h"
#include "platform/render.h"
#include "platform/testing.h"
#include "platform_fixture.h"
#include "platform_files.h"

namespace pt = platform_testing;
namespace pf = platform_files;

namespace {

constexpr uint32_t kRed = 0xFFFF0000, kGreen = 0xFF00FF00;

struct Rgb {
  int r, g, b;
};

Rgb RgbOf(uint32_t p) { return {int(p >> 16 & 255), int(p >> 8 & 255), int(p & 255)}; }

class PlatformRenderTest : public PlatformTest {
 protected:
  PlatformRenderTest() : PlatformTest(pt::DisplayMode::Offscreen) {}

  // Loads a picture written for the test, masked and filtered like the game's.
  static ObjectHandle Picture(const pf::Pixels& p, bool alpha = true) {
    static int serial = 0;
    const std::string path = pf::TempPath("render" + std::to_string(++serial) + ".png");
    pf::WritePng(path, p, alpha);
    return LoadImage(path, -1);
  }

  // w x h of green with an s x s red block in the top-left corner.
  static ObjectHandle Marked(int w, int h, int s) {
    pf::Pixels p{w, h, std::vector<uint32_t>(size_t(w) * h, kGreen)};
    for (int y = 0; y < s; ++y)
      for (int x = 0; x < s; ++x) p.argb[y * w + x] = kRed;
    return Picture(p);
  }

  void ReadScreen() { screen = pt::ReadPixels(); }
  uint32_t At(int x, int y) const { return screen.at(size_t(y) * 1024 + x) | 0xFF000000u; }
  std::vector<uint32_t> screen;
};

void ExpectNear(Rgb got, Rgb want, const std::string& what) {
  EXPECT_NEAR(got.r, want.r, 3) << what;
  EXPECT_NEAR(got.g, want.g, 3) << what;
  EXPECT_NEAR(got.b, want.b, 3) << what;
}

TEST_F(PlatformRenderTest, FiveBlendModesOverAKnownBackground) {
  // Source (200, 100, 50) at three source alphas, over a (100, 150, 200)
  // background, with a drawing alpha of one half.
  pf::Pixels p{3, 1, {0xFFC86432, 0xC8C86432, 0x64C86432}};
  const ObjectHandle image = Picture(p);
  const Rgb bg{100, 150, 200}, src{200, 100, 50};
  struct Case {
    int blend;
    Rgb opaque, mostly, faint;  // results at source alphas 255, 200 and 100
  };
  const Rgb half = {150, 125, 125}, light = {200, 200, 225}, shade = {78, 59, 39};
  auto mix = [](Rgb a, Rgb b, double t) {
    return Rgb{int(std::lround(a.r * t + b.r * (1 - t))), int(std::lround(a.g * t + b.g * (1 - t))),
               int(std::lround(a.b * t + b.b * (1 - t)))};
  };
  const double a200 = 200 / 255.0 * 0.5, a100 = 100 / 255.0 * 0.5;
  const Case cases[] = {
      {MASKBLEND, src, src, bg},  // alpha tested, then copied: the drawing alpha plays no part
      {SOLIDBLEND, src, src, src},
      {ALPHABLEND, half, mix(src, bg, a200), mix(src, bg, a100)},
      {LIGHTBLEND,
       light,
       {int(100 + 200 * a200), int(150 + 100 * a200), int(200 + 50 * a200)},
       {int(100 + 200 * a100), int(150 + 100 * a100), int(200 + 50 * a100)}},
      {SHADEBLEND, shade, shade, shade},
  };
  for (const Case& c : cases) {
    SetClsColor(bg.r, bg.g, bg.b);
    Cls();
    SetBlend(c.blend);
    SetAlpha(0.5);
    DrawImage(image, 10, 10, 0);
    ReadScreen();
    const std::string mode = "blend " + std::to_string(c.blend);
    ExpectNear(RgbOf(At(10, 10)), c.opaque, mode + " opaque");
    ExpectNear(RgbOf(At(11, 10)), c.mostly, mode + " alpha 200");
    ExpectNear(RgbOf(At(12, 10)), c.faint, mode + " alpha 100");
    ExpectNear(RgbOf(At(13, 10)), bg, mode + " beside");
  }
}

TEST_F(PlatformRenderTest, ColourTintsEveryModeAndIsClamped) {
  const ObjectHandle white = Picture({2, 2, std::vector<uint32_t>(4, 0xFFFFFFFF)});
  for (int blend : {MASKBLEND, SOLIDBLEND, ALPHABLEND, LIGHTBLEND}) {
    Cls();
    SetBlend(blend);
    SetAlpha(7);  // clamped to 1
    SetColor(999, -5, 128);
    DrawImage(white, 0, 0, 0);
    DrawRect(5, 0, 2, 2);
    ReadScreen();
    ExpectNear(RgbOf(At(1, 1)), {255, 0, 128}, "image, blend " + std::to_string(blend));
    ExpectNear(RgbOf(At(6, 1)), {255, 0, 128}, "rect, blend " + std::to_string(blend));
  }
  Cls();
  SetBlend(ALPHABLEND);
  SetAlpha(-2);  // clamped to 0: nothing shows
  DrawImage(white, 0, 0, 0);
  ReadScreen();
  ExpectNear(RgbOf(At(1, 1)), {0, 0, 0}, "alpha below 0");
}

// Where the red corner of a 16x8 picture, centred on (200, 200), lands.
TEST_F(PlatformRenderTest, RotationAndMirroringTurnAboutTheHandle) {
  AutoMidHandle(1);
  const ObjectHandle centred = Marked(16, 8, 4);
  AutoMidHandle(0);
  const ObjectHandle cornered = Marked(16, 8, 4);
  struct Case {
    const char* what;
    ObjectHandle image;
    double rotation, sx, sy;
    int redX, redY, greenX, greenY;
  };
  const Case cases[] = {
      {"plain", centred, 0, 1, 1, 193, 197, 206, 202},
      {"90 clockwise", centred, 90, 1, 1, 202, 194, 198, 206},
      {"mirrored left-right", centred, 0, -1, 1, 206, 198, 194, 198},
      {"mirrored top-bottom", centred, 0, 1, -1, 194, 202, 194, 198},
      {"doubled and 180", centred, 180, 2, 2, 212, 204, 188, 196},
      {"mirrored both ways at 1.5 by 0.5", centred, 0, -1.5, -0.5, 209, 201, 195, 201},
      {"mirrored about a corner handle", cornered, 0, -1, 1, 198, 201, 188, 201},
      {"90 about a corner handle", cornered, 90, 1, 1, 198, 201, 194, 210},
  };
  for (const Case& c : cases) {
    Cls();
    SetRotation(c.rotation);
    SetScale(c.sx, c.sy);
    DrawImage(c.image, 200, 200, 0);
    ReadScreen();
    EXPECT_EQ(At(c.redX, c.redY), kRed) << c.what;
    EXPECT_EQ(At(c.greenX, c.greenY), kGreen) << c.what;
  }
}

TEST_F(PlatformRenderTest, TileImageCoversTheScreenWithACopyCentredOnThePoint) {
  AutoMidHandle(1);
  const ObjectHandle tile = Marked(10, 8, 1);
  SetClsColor(0, 0, 255);
  Cls();
  SetRotation(30);  // neither applies to tiling
  SetScale(2, -3);
  TileImage(tile, 500, 300, 0);
  ReadScreen();
  // The copy centred on (500, 300) has its top-left corner at (495, 296);
  // every other copy is a whole number of picture sizes away.
  int wrong = 0;
  for (int y = 0; y < 768; ++y)
    for (int x = 0; x < 1024; ++x) {
      const bool corner = (x - 495) % 10 == 0 && (y - 296) % 8 == 0;
      wrong += At(x, y) != (corner ? kRed : kGreen);
    }
  EXPECT_EQ(wrong, 0);
}

TEST_F(PlatformRenderTest, LinesPlotTheirLastPixelOnlyWhenAsked) {
  struct Case {
    int x1, y1, x2, y2, last, pixels;
  };
  for (const Case c :
       {Case{10, 10, 20, 10, 1, 11}, Case{10, 10, 20, 10, 0, 10}, Case{30, 30, 35, 35, 1, 6},
        Case{30, 30, 35, 35, 0, 5}, Case{50, 60, 50, 50, 0, 10}, Case{7, 7, 7, 7, 1, 1}}) {
    Cls();
    DrawLine(c.x1, c.y1, c.x2, c.y2, c.last);
    ReadScreen();
    int lit = 0;
    for (uint32_t p : screen) lit += (p & 0xFFFFFF) != 0;
    EXPECT_EQ(lit, c.pixels) << c.x1 << "," << c.y1 << " to " << c.x2 << "," << c.y2;
    EXPECT_EQ(At(c.x1, c.y1), 0xFFFFFFFF);
    EXPECT_EQ(At(c.x2, c.y2) == 0xFFFFFFFF, c.last == 1 || c.pixels == 0);
  }
}

TEST_F(PlatformRenderTest, LinesFarOffScreenDrawOnlyWhatShows) {
  DrawLine(-1e9, 100, 1e9, 100, 0);
  DrawLine(5000, 5000, 9000, 9000, 1);
  ReadScreen();
  EXPECT_EQ(At(0, 100), 0xFFFFFFFF);
  EXPECT_EQ(At(1023, 100), 0xFFFFFFFF);
}

TEST_F(PlatformRenderTest, TextPutsTheGlyphTopLeftAtThePoint) {
  SetBlend(ALPHABLEND);
  SetColor(255, 0, 0);
  DrawText("AB", 100, 50);
  ReadScreen();
  // Lit exactly where the glyphs' bits are, with a pixel of margin all round.
  for (int y = 49; y <= 66; ++y)
    for (int x = 99; x <= 116; ++x) {
      const int col = x - 100, row = y - 50;
      const bool inside = col >= 0 && col < 16 && row >= 0 && row < 16;
      const unsigned char c = "AB"[inside ? col / 8 : 0];
      const bool lit = inside && (platform::kFontGlyphs[c][row] & (0x80 >> col % 8));
      ASSERT_EQ(At(x, y), lit ? kRed : 0xFF000000) << x << "," << y;
    }
}

TEST_F(PlatformRenderTest, RectanglesAreFilledExactly) {
  DrawRect(10, 20, 5, 3);
  ReadScreen();
  int lit = 0;
  for (uint32_t p : screen) lit += (p & 0xFFFFFF) != 0;
  EXPECT_EQ(lit, 15);
  EXPECT_EQ(At(10, 20), 0xFFFFFFFF);
  EXPECT_EQ(At(14, 22), 0xFFFFFFFF);
}

TEST_F(PlatformRenderTest, CullingLeavesWhatShowsUnchanged) {
  // Sprites of every turn and scale, mirrored too, all about the screen's
  // edges: the culled frame must equal the frame drawn in full.
  auto frame = [&](bool culling) {
    pt::ResetPlatform();  // the same random positions each time
    SetUp();
    platform::SetCulling(culling);
    AutoMidHandle(1);
    const ObjectHandle sprite = Marked(40, 24, 6);
    int offScreen = 0;
    for (int i = 0; i < 600; ++i) {
      SetRotation(Rnd(360));
      SetScale(Rnd(4) - 2, Rnd(4) - 2);
      const double x = Rnd(1300) - 138, y = Rnd(1000) - 116;
      offScreen += x < -40 || x > 1064 || y < -40 || y > 808;
      DrawImage(sprite, x, y, 0);
    }
    EXPECT_GT(offScreen, 50);
    return pt::ReadPixels();
  };
  const std::vector<uint32_t> culled = frame(true);
  const std::vector<uint32_t> whole = frame(false);
  EXPECT_TRUE(culled == whole);
}

TEST_F(PlatformRenderTest, OnlyOffscreenModeHasPixels) {
  EXPECT_EQ(pt::ReadPixels().size(), 1024u * 768u);
  EXPECT_TRUE(pt::SaveScreenshot(pf::TempPath("shot.png")));
  EXPECT_GT(std::filesystem::file_size(pf::TempPath("shot.png")), 0u);
  pt::SetDisplayMode(pt::DisplayMode::Sink);
  ASSERT_EQ(Graphics(1024, 768, 32, 60, 0), 1);
  EXPECT_TRUE(pt::ReadPixels().empty());
  EXPECT_FALSE(pt::SaveScreenshot(pf::TempPath("none.png")));
}

// Scales like these come from runaway game values, not from pictures meant
// to be seen. A zero scale and positions far off or not numbers show
// nothing; huge scales draw something; and the next plain picture is drawn
// where it belongs.
TEST_F(PlatformRenderTest, RunawayScalesAndPositionsLeaveLaterDrawsRight) {
  AutoMidHandle(1);
  const ObjectHandle sprite = Marked(16, 8, 4);
  SetRotation(33);
  SetScale(0, 0);
  DrawImage(sprite, 512, 384, 0);
  SetScale(1, 1);
  DrawImage(sprite, 1e300, -1e300, 0);
  DrawImage(sprite, std::nan(""), 0, 0);
  DrawImage(sprite, 0, std::nan(""), 0);
  ReadScreen();
  int lit = 0;
  for (uint32_t p : screen) lit += (p & 0xFFFFFF) != 0;
  EXPECT_EQ(lit, 0);
  for (double scale : {1e5, -1e7, 1e-9}) {
    SetScale(scale, scale);
    DrawImage(sprite, 512, 384, 0);
  }
  Flip(0);
  Cls();
  SetRotation(0);
  SetScale(1, 1);
  DrawImage(sprite, 200, 200, 0);
  ReadScreen();
  EXPECT_EQ(At(193, 197), kRed);
  EXPECT_EQ(At(206, 202), kGreen);
  EXPECT_EQ(At(210, 200), 0xFF000000);
}

// A turn that is not a number has no direction to draw the picture in; it
// must neither take the program down nor put pixels anywhere.
TEST_F(PlatformRenderTest, TurnsThatAreNotNumbersDrawNothing) {
  AutoMidHandle(1);
  const ObjectHandle sprite = Marked(16, 8, 4);
  for (double turn : {std::nan(""), HUGE_VAL, -HUGE_VAL}) {
    Cls();
    SetRotation(turn);
    DrawImage(sprite, 512, 384, 0);
    ReadScreen();
    int lit = 0;
    for (uint32_t p : screen) lit += (p & 0xFFFFFF) != 0;
    EXPECT_EQ(lit, 0) << turn;
  }
  SetRotation(1e300);  // huge but a number: drawn somehow, without harm
  DrawImage(sprite, 512, 384, 0);
}

}  // namespace
