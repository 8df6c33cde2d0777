// Cells on shared textures draw the pixels that a texture of their own
// draws, whatever the turn, scale, blend or filtering, and nothing of the
// cells beside them.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "platform/atlas.h"
#include "platform/renderer.h"
#include "platform/testing.h"
#include "platform_files.h"

namespace pt = platform_testing;
namespace pf = platform_files;

namespace {

constexpr int kCell = 30;
// A strip of 70 cells: on a shared texture they fill one row of cells and
// go on in the next, so a cell can have neighbours on every side.
constexpr int kColumns = 10, kRows = 7;

// Neighbouring cells, across rows of the strip and of the shared texture
// alike, differ sharply in colour, so a neighbour's pixel at an edge shows.
constexpr uint32_t kPalette[] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF, 0xFF00FF};

// Each cell: its colour, darker on a diagonal pattern, opaque to its edges
// but for a top-left corner that fades out (so the mask's threshold has an
// edge to cut) and a transparent bottom-right pixel.
pf::Pixels Strip() {
  pf::Pixels p{kColumns * kCell, kRows * kCell, {}};
  p.argb.resize(size_t(p.width) * p.height);
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) {
      const int cx = x % kCell, cy = y % kCell, n = y / kCell * kColumns + x / kCell;
      uint32_t rgb = kPalette[n % 5];
      if ((cx + 2 * cy) % 7 == 0) rgb = rgb >> 1 & 0x7F7F7F;
      int alpha = std::min(255, (cx + cy) * 40);
      if (cx == kCell - 1 && cy == kCell - 1) alpha = 0;
      p.argb[size_t(y) * p.width + x] = uint32_t(alpha) << 24 | rgb;
    }
  return p;
}

// SDL's software renderer, and OpenGL (Mesa's llvmpipe where there is no
// graphics card) in a window of SDL's offscreen video driver, which needs no
// screen. Filtering reaches past a cell's edge only in OpenGL.
enum class Backend { Software, OpenGL };

const char* Name(Backend b) { return b == Backend::Software ? "Software" : "OpenGL"; }
void PrintTo(Backend b, std::ostream* os) { *os << Name(b); }

struct Case {
  const char* what;
  int blend;
  double rotation, scaleX, scaleY;
};
// Turns, scales, mirrors and every blend mode.
const Case kCases[] = {
    {"as it is", ALPHABLEND, 0, 1, 1},
    {"enlarged", ALPHABLEND, 0, 3.7, 3.7},
    {"shrunk as a radar blip", ALPHABLEND, 0, 0.4, 0.4},
    {"turned", ALPHABLEND, 37, 1, 1},
    {"turned and enlarged", ALPHABLEND, 123, 2.5, 1.5},
    {"mirrored both ways", ALPHABLEND, 0, -2, -2},
    {"turned and mirrored", ALPHABLEND, 200, -1.3, 1.3},
    {"added light", LIGHTBLEND, 15, 2, 2},
    {"masked", MASKBLEND, 0, 3, 3},
    {"masked and turned", MASKBLEND, 71, 2, 2},
    {"solid", SOLIDBLEND, 45, 1.5, 1.5},
    {"shaded", SHADEBLEND, 0, 2.2, 2.2},
};

class PlatformAtlasTest : public ::testing::TestWithParam<Backend> {
 protected:
  void SetUp() override {
    pt::ResetPlatform();
    if (GetParam() == Backend::OpenGL) {
#ifdef __SANITIZE_ADDRESS__
      // Mesa's drivers keep allocations to the end that LeakSanitizer reports
      // as leaks; the sanitizer build checks our side on the software renderer.
      GTEST_SKIP() << "OpenGL is not run under AddressSanitizer";
#endif
      setenv("SDL_VIDEODRIVER", "offscreen", 1);
      pt::SetDisplayMode(pt::DisplayMode::Window);
    } else {
      pt::SetDisplayMode(pt::DisplayMode::Offscreen);
    }
    StartPlatform();
    if (!Graphics(1024, 768, 0, 60, 0)) GTEST_SKIP() << "no OpenGL window to be had";
  }
  void TearDown() override {
    platform::SetSharedTextures(true);
    platform::SetBatchedQuads(true);
    pt::ResetPlatform();
    pt::SetDisplayMode(pt::DisplayMode::Sink);
    unsetenv("SDL_VIDEODRIVER");
  }

  static ObjectHandle LoadStrip(int flags) {
    static int serial = 0;
    const std::string path = pf::TempPath("strip" + std::to_string(++serial) + ".png");
    pf::WritePng(path, Strip(), true);
    return LoadAnimImage(path, kCell, kCell, 0, kColumns * kRows, flags);
  }

  // The same pictures loaded twice on one renderer: once onto shared
  // textures, once with a texture for each cell.
  struct Twins {
    std::vector<ObjectHandle> shared, own;
  };
  static Twins LoadTwice(const std::function<std::vector<ObjectHandle>()>& load) {
    AutoMidHandle(1);
    Twins t;
    t.shared = load();
    Place(t.shared);
    platform::SetSharedTextures(false);
    t.own = load();
    Place(t.own);
    platform::SetSharedTextures(true);
    return t;
  }
  // Cells get their textures when their picture is first drawn on screen.
  static void Place(const std::vector<ObjectHandle>& images) {
    for (ObjectHandle image : images) DrawImage(image, 512, 384, 0);
  }

  using Drawing = std::function<void(const std::vector<ObjectHandle>&)>;

  static std::vector<uint32_t> Screen(const std::vector<ObjectHandle>& images,
                                      const Drawing& draw) {
    SetClsColor(40, 60, 80);
    Cls();
    draw(images);
    return pt::ReadPixels();
  }

  // The largest difference of any channel of any pixel between the screens
  // drawn from shared textures and from a texture for each cell.
  static int LargestDifference(const Twins& twins, const Drawing& draw, std::string& where) {
    const std::vector<uint32_t> own = Screen(twins.own, draw);
    const std::vector<uint32_t> shared = Screen(twins.shared, draw);
    EXPECT_EQ(own.size(), 1024u * 768u);
    EXPECT_EQ(shared.size(), own.size());
    int largest = 0;
    for (size_t i = 0; i < own.size() && i < shared.size(); ++i)
      for (int shift : {0, 8, 16}) {
        const int d = std::abs(int(own[i] >> shift & 255) - int(shared[i] >> shift & 255));
        if (d > largest) {
          largest = d;
          where = std::to_string(i % 1024) + ", " + std::to_string(i / 1024);
        }
      }
    return largest;
  }
};

TEST_P(PlatformAtlasTest, CellsDrawAsFromTheirOwnTextures) {
  // Cell 0 lies in a corner of the shared texture, 1 between two others,
  // 65 under one, 69 is the last.
  const int frames[] = {0, 1, 65, 69};
  const Twins strips = LoadTwice([] {
    return std::vector<ObjectHandle>{LoadStrip(-1), LoadStrip(0)};
  });
  for (const Case& c : kCases)
    for (int filtered : {0, 1}) {
      std::string where;
      const int largest = LargestDifference(
          strips,
          [&](const std::vector<ObjectHandle>& strip) {
            SetBlend(c.blend);
            SetAlpha(0.9);
            SetRotation(c.rotation);
            SetScale(c.scaleX, c.scaleY);
            // Fractional places, so filtering blends across the edges.
            for (int i = 0; i < 4; ++i)
              DrawImage(strip[filtered ? 0 : 1], 150.37 + 240 * i, 300.61, frames[i]);
          },
          where);
      EXPECT_LE(largest, 2) << c.what << (filtered ? ", filtered" : ", unfiltered") << " at "
                            << where;
    }
}

TEST_P(PlatformAtlasTest, TiledCellsDrawAsFromTheirOwnTextures) {
  const Twins strips = LoadTwice([] { return std::vector<ObjectHandle>{LoadStrip(-1)}; });
  std::string where;
  const int largest = LargestDifference(
      strips,
      [](const std::vector<ObjectHandle>& strip) {
        SetBlend(ALPHABLEND);
        TileImage(strip[0], 10.5, 20.25, 1);
      },
      where);
  EXPECT_LE(largest, 2) << "at " << where;
}

// Enough pictures to fill more than one shared texture, and one too large to
// share, drawn in one frame in an order that jumps between them.
TEST_P(PlatformAtlasTest, ManyPicturesAndLargeOnesDrawAsFromTheirOwnTextures) {
  auto square = [](int side, uint32_t colour, const char* name) {
    pf::Pixels p{side, side, std::vector<uint32_t>(size_t(side) * side, colour)};
    for (int i = 0; i < side; ++i) p.argb[size_t(i) * side + i] = 0xFFFFFFFF;
    pf::WritePng(pf::TempPath(name), p, true);
    return pf::TempPath(name);
  };
  const std::string large = square(700, 0xFF808000, "large.png");
  const std::string medium = square(200, 0xC000A0A0, "medium.png");
  const Twins twins = LoadTwice([&] {
    std::vector<ObjectHandle> images = {LoadStrip(-1), LoadImage(large, -1)};
    // 120 pictures of 200 by 200 pixels fill more than a shared texture.
    for (int i = 0; i < 120; ++i) images.push_back(LoadImage(medium, -1));
    return images;
  });
  std::string where;
  const int largest = LargestDifference(
      twins,
      [](const std::vector<ObjectHandle>& images) {
        SetRotation(30);
        SetScale(0.5, 0.5);
        for (size_t i = 0; i < images.size() * 2; ++i) {
          SetBlend(i % 3 == 0 ? MASKBLEND : ALPHABLEND);
          const int frame = i % images.size() == 0 ? int(i * 7 % 70) : 0;
          DrawImage(images[i % images.size()], double(i * 97 % 1024) + 0.5,
                    double(i * 61 % 768) + 0.25, frame);
        }
      },
      where);
  EXPECT_LE(largest, 2) << "at " << where;
}

// On OpenGL, quads drawn together as one list of triangles show the pixels
// that SDL's own copy of each quad shows.
TEST_P(PlatformAtlasTest, BatchedQuadsDrawAsSeparateCopies) {
  AutoMidHandle(1);
  const std::vector<ObjectHandle> strips = {LoadStrip(-1), LoadStrip(0)};
  Place(strips);
  for (const Case& c : kCases) {
    auto draw = [&](bool batched) {
      platform::SetBatchedQuads(batched);
      SetBlend(c.blend);
      SetAlpha(0.9);
      SetRotation(c.rotation);
      SetScale(c.scaleX, c.scaleY);
      // Cells of both pictures in turn, tinted differently, so a batch holds
      // several quads and breaks between pictures.
      for (int i = 0; i < 12; ++i) {
        SetColor(255, 128 + 10 * i, 255 - 15 * i);
        DrawImage(strips[i / 6], 90.37 + 80 * i, 300.61 + 17 * (i % 3), i * 5);
      }
    };
    const std::vector<uint32_t> separate = Screen(strips, [&](auto&) { draw(false); });
    const std::vector<uint32_t> batched = Screen(strips, [&](auto&) { draw(true); });
    ASSERT_EQ(batched.size(), separate.size());
    int largest = 0;
    for (size_t i = 0; i < batched.size(); ++i)
      for (int shift : {0, 8, 16})
        largest = std::max(
            largest, std::abs(int(batched[i] >> shift & 255) - int(separate[i] >> shift & 255)));
    EXPECT_LE(largest, 2) << c.what;
  }
}

INSTANTIATE_TEST_SUITE_P(Backends, PlatformAtlasTest,
                         ::testing::Values(Backend::Software, Backend::OpenGL),
                         [](const ::testing::TestParamInfo<Backend>& info) {
                           return std::string(Name(info.param));
                         });

}  // namespace
