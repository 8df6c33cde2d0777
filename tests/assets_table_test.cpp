// The generated assets, loaded from bin/ with the game's own loaders: every
// file of the table gives a handle, and every strip holds exactly the cells
// the game cuts from it.
#include <string>
#include <vector>

#include "support/headless.h"

namespace {

using AssetsTableTest = HeadlessTest;

struct Picture {
  const char* path;
  int width, height;  // 0: any size
};

// Sizes are checked only where the game's layout depends on them.
const std::vector<Picture> kPictures = {
    {"panels/dznak.jpg", 1024, 768},  // centred on the screen: covers it
    {"GFX/base.jpg", 1024, 768},      // the dock screen's full-screen interior
    {"radars/1.bmp", 140, 140},       // sits exactly inside the frame (30, 30)-(170, 170)
    {"GFX/kontr.bmp", 0, 0},         {"GFX/kesa.bmp", 0, 0},          {"GFX/kor.bmp", 0, 0},
    {"GFX/i.bmp", 0, 0},             {"GFX/out.bmp", 0, 0},           {"GFX/prod.bmp", 0, 0},
    {"GFX/shop.bmp", 0, 0},          {"turbins/1.bmp", 0, 0},         {"oblom/1.bmp", 0, 0},
    {"oblom/2.bmp", 0, 0},           {"oblom/3.bmp", 0, 0},           {"objects/ship1.bmp", 0, 0},
    {"objects/ship2.bmp", 0, 0},     {"objects/ship3.bmp", 0, 0},     {"objects/ship4.bmp", 0, 0},
    {"objects/ship5.bmp", 0, 0},     {"objects/ship6push.bmp", 0, 0}, {"objects/ship6.bmp", 0, 0},
    {"objects/ship7.bmp", 0, 0},     {"objects/ship8.bmp", 0, 0},     {"objects/ship9push.bmp", 0, 0},
    {"objects/ship9.bmp", 0, 0},     {"galaktik/planet1.png", 0, 0},  {"galaktik/planet2.png", 0, 0},
    {"galaktik/stars.jpg", 0, 0},    {"pag/1.bmp", 0, 0},             {"pag/2.bmp", 0, 0},
    {"pag/3.bmp", 0, 0},             {"galaktik/starmap.bmp", 0, 0},  {"galaktik/starmap2.bmp", 0, 0},
    {"GFX/pric.bmp", 0, 0},
};

struct Strip {
  const char* path;
  int cell, cells;
};

const std::vector<Strip> kStrips = {
    {"animate/exp1.bmp", 64, 8},  {"animate/exp2.bmp", 64, 8}, {"animate/exp3.bmp", 160, 16},
    {"animate/exp4.bmp", 64, 8},  {"animate/exp5.bmp", 64, 6}, {"animate/exp6.bmp", 64, 8},
    {"animate/exp7.bmp", 64, 40}, {"bullets/1.bmp", 32, 4},    {"bullets/2.bmp", 64, 4},
    {"bullets/3.bmp", 32, 4},     {"bullets/4.bmp", 32, 4},    {"bullets/5.bmp", 32, 4},
    {"bullets/6.bmp", 32, 4},     {"bullets/7.bmp", 32, 4},    {"bullets/8.bmp", 32, 4},
    {"bullets/9.bmp", 32, 4},
};

struct SoundFile {
  const char* path;
  int loop;
};

const std::vector<SoundFile> kSounds = {
    {"music/Boy1.ogg", 1}, {"sounds/button.wav", 0}, {"sounds/buttonpress.wav", 0},
    {"sounds/1.wav", 0},   {"sounds/2.wav", 0},      {"sounds/3.wav", 0},
    {"sounds/4.wav", 0},   {"sounds/5.wav", 0},      {"sounds/6.wav", 0},
    {"sounds/7.wav", 0},   {"sounds/8.wav", 0},      {"sounds/9.wav", 0},
};

TEST_F(AssetsTableTest, EveryPictureLoads) {
  for (const Picture& p : kPictures) {
    SCOPED_TRACE(p.path);
    ObjectHandle h = LoadImage(p.path, -1);
    ASSERT_NE(h, 0);
    if (p.width > 0) {
      EXPECT_EQ(ImageWidth(h), p.width);
      EXPECT_EQ(ImageHeight(h), p.height);
    }
  }
}

TEST_F(AssetsTableTest, EveryStripHoldsExactlyItsCells) {
  for (const Strip& s : kStrips) {
    SCOPED_TRACE(s.path);
    ObjectHandle h = LoadAnimImage(s.path, s.cell, s.cell, 0, s.cells, -1);
    ASSERT_NE(h, 0);
    EXPECT_EQ(ImageFrames(h), s.cells);
    EXPECT_EQ(ImageWidth(h), s.cell);
    EXPECT_EQ(ImageHeight(h), s.cell);
    // One cell more than the table asks for is not there: the strip is exact.
    EXPECT_EQ(LoadAnimImage(s.path, s.cell, s.cell, 0, s.cells + 1, -1), 0);
  }
}

TEST_F(AssetsTableTest, EverySoundLoads) {
  for (const SoundFile& s : kSounds) {
    SCOPED_TRACE(s.path);
    EXPECT_NE(LoadSound(s.path, s.loop), 0);
  }
}

}  // namespace
