// The generated assets, loaded from bin/ with the game's own loaders: every
// file of the table gives a handle, and every strip holds exactly the cells
// the game cuts from it. The files are those of the game's asset table.
#include <string>
#include <vector>

#include "game_asset_folder.h"
#include "support/headless.h"

namespace {

using AssetsTableTest = HeadlessTest;

TEST_F(AssetsTableTest, EveryPictureLoads) {
  for (const AssetFile& f : game_assets::FilesOf(AssetKind::Picture)) {
    SCOPED_TRACE(f.path);
    EXPECT_NE(LoadImage(f.path, -1), 0);
  }
}

// Sizes matter only where the screen layout depends on them.
TEST_F(AssetsTableTest, FullScreenPicturesAndTheRadarFitTheirPlaces) {
  struct Size {
    const char* path;
    int width, height;
  } sizes[] = {
      {"panels/dznak.jpg", 1024, 768},  // centred on the screen: covers it
      {"GFX/base.jpg", 1024, 768},      // the dock screen's interior
      {"radars/1.bmp", 140, 140},       // exactly inside the frame from (30, 30) to (170, 170)
  };
  for (const Size& s : sizes) {
    SCOPED_TRACE(s.path);
    ObjectHandle h = LoadImage(s.path, -1);
    EXPECT_EQ(ImageWidth(h), s.width);
    EXPECT_EQ(ImageHeight(h), s.height);
  }
}

TEST_F(AssetsTableTest, EveryStripHoldsExactlyItsCells) {
  for (const AssetFile& s : game_assets::FilesOf(AssetKind::Strip)) {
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
  for (const AssetFile& f : game_assets::FilesOf(AssetKind::Sound)) {
    SCOPED_TRACE(f.path);
    EXPECT_NE(LoadSound(f.path, f.loop), 0);
  }
}

}  // namespace
