// The type tables and the loading of the battle's pictures and sounds.
#include "game_asset_folder.h"
#include "support/headless.h"

namespace {

class TablesTest : public HeadlessTest {
 protected:
  game_assets::Folder folder;
};

TEST_F(TablesTest, AnimationTypesMatchTheirStrips) {
  LoadTables();
  struct Row {
    int cell, cells, scale;
  };
  const Row rows[] = {{64, 8, 1}, {64, 8, 1}, {160, 16, 1}, {64, 8, 1},
                      {64, 6, 1}, {64, 8, 1}, {64, 40, 8}};
  for (int n = 1; n <= 7; n++) {
    SCOPED_TRACE(n);
    const Row& r = rows[n - 1];
    EXPECT_EQ(animatekadrov[n], r.cells);
    EXPECT_EQ(animateraz[n], r.scale);
    // The frame count must be the strip's cell count, or the end of an
    // animation would draw cells that are not there.
    EXPECT_EQ(ImageFrames(animate[n]), r.cells);
    EXPECT_EQ(ImageWidth(animate[n]), r.cell);
    EXPECT_EQ(ImageHeight(animate[n]), r.cell);
  }
}

TEST_F(TablesTest, EngineLevelsAreSinglePrecision) {
  LoadTables();
  const float expected[] = {0, 0.0009f, 0.0013f, 0.0015f, 0.0018f};
  for (int level = 0; level <= 4; level++) EXPECT_EQ(dvigsp[level], expected[level]) << level;
  // Not the double 0.0009: every stored real is rounded to single precision.
  EXPECT_NE(static_cast<double>(dvigsp[1]), 0.0009);
}

TEST_F(TablesTest, ShipTypes) {
  LoadTables();
  struct Row {
    float rot, life;
    int barrels, baseKind;
    bool plinth;
  };
  const Row rows[] = {
      {0.4f, 1.2f, 2, 0, false}, {0.5f, 0.8f, 1, 0, false}, {0.3f, 1.9f, 1, 0, false},
      {0.6f, 1.5f, 2, 0, false}, {0.3f, 2.4f, 3, 0, false}, {0.4f, 2.8f, 1, 0, true},
      {0.5f, 0.8f, 1, 0, false}, {0.0f, 5.0f, 0, 1, false}, {0.8f, 3.2f, 2, 0, true},
  };
  for (int tip = 1; tip <= 9; tip++) {
    SCOPED_TRACE(tip);
    const Row& r = rows[tip - 1];
    EXPECT_EQ(shiprotspeed[tip], r.rot);
    EXPECT_EQ(Shiplife[tip], r.life);
    EXPECT_EQ(lstvolov[tip], r.barrels);
    EXPECT_EQ(basetip[tip], r.baseKind);
    EXPECT_GT(shipim[tip], 0);
    // The ship update draws a plinth only for a handle above 0.
    if (r.plinth)
      EXPECT_GT(botom[tip], 0);
    else
      EXPECT_EQ(botom[tip], 0);
  }
  EXPECT_GT(baseimage[1], 0);
  EXPECT_EQ(baseimage[0], 0);
}

TEST_F(TablesTest, FarBackgroundLayers) {
  LoadTables();
  struct Row {
    float x, y, dal;
    int width;
  };
  // Layer 1 is the star field (a JPEG), layers 2 and 3 the planets (PNGs).
  const Row rows[] = {{6000, 4000, 100, 8}, {68000, 47000, 80, 8}, {35000, 24000, 50, 8}};
  for (int n = 1; n <= 3; n++) {
    SCOPED_TRACE(n);
    EXPECT_EQ(downspacex[n], rows[n - 1].x);
    EXPECT_EQ(downspacey[n], rows[n - 1].y);
    EXPECT_EQ(downspacedal[n], rows[n - 1].dal);
    EXPECT_EQ(ImageWidth(downspace[n]), rows[n - 1].width);
  }
}

TEST_F(TablesTest, Guns) {
  LoadTables();
  struct Row {
    int cell;
    float speed, usk;
    int time, kill, rnd, perez, anim, rand, skvoz;
  };
  const Row rows[] = {
      {32, 8, -0.03f, 160, 8, 12, 29, 1, 3, 0}, {64, 7, 0.0f, 100, 1, 8, 7, 2, 6, 0},
      {32, 16, -0.06f, 120, 4, 3, 6, 5, 4, 0},  {32, 24, -0.09f, 130, 12, 16, 38, 2, 2, 0},
      {32, 11, -0.02f, 80, 3, 17, 16, 4, 7, 0}, {32, 20, 0.0f, 120, 14, 32, 72, 1, 2, 0},
      {32, 12, 0.2f, 60, 8, 12, 12, 6, 2, 0},   {32, 21, 0.1f, 50, 4, 15, 34, 1, 2, 1},
      {32, 3, 0.0f, 50, -30, 28, 5, 6, 2, 0},
  };
  for (int gun = 1; gun <= 9; gun++) {
    SCOPED_TRACE(gun);
    const Row& r = rows[gun - 1];
    EXPECT_EQ(ImageFrames(Bulletim[gun]), 4);
    EXPECT_EQ(ImageWidth(Bulletim[gun]), r.cell);
    EXPECT_GT(bulletsound[gun], 0);
    EXPECT_EQ(Bulletspeed[gun], r.speed);
    EXPECT_EQ(Bulletusk[gun], r.usk);
    EXPECT_EQ(Bullettime[gun], r.time);
    EXPECT_EQ(Bulletkill[gun], r.kill);
    EXPECT_EQ(Bulletrnd[gun], r.rnd);
    EXPECT_EQ(bulletperez[gun], r.perez);
    EXPECT_EQ(bulletanim[gun], r.anim);
    EXPECT_EQ(bulletrand[gun], r.rand);
    EXPECT_EQ(bulletskvoz[gun], r.skvoz);
  }
}

TEST_F(TablesTest, SlotsLeftUnfilledReadZeroAndControlIsOne) {
  LoadTables();
  EXPECT_EQ(control, 1);
  for (int n : {0, 8}) EXPECT_EQ(animate[n] + animatekadrov[n] + animateraz[n], 0) << n;
  for (int n : {0, 10}) {
    EXPECT_EQ(shipim[n] + botom[n] + lstvolov[n] + basetip[n], 0) << n;
    EXPECT_EQ(shiprotspeed[n] + Shiplife[n], 0.0f) << n;
    EXPECT_EQ(Bulletim[n] + bulletsound[n] + Bullettime[n] + bulletperez[n], 0) << n;
  }
  for (int n : {0, 4}) EXPECT_EQ(downspace[n] + pag[n], 0) << n;
  EXPECT_EQ(radars[0] + radars[2] + baseimage[2], 0);
  EXPECT_EQ(dvigsp[5], 0.0f);
  EXPECT_EQ(t_fire[0], nullptr);
  EXPECT_EQ(t_fire[5], nullptr);
}

// Handles are numbered in load order, so the order of the loads is visible
// in the handles that every table slot holds.
TEST_F(TablesTest, HandlesFollowTheLoadOrder) {
  LoadTables();
  std::vector<int> loaded = {GFXpan1, GFXkesa, GFXkor,  GFXi, GFXout,
                             GFXprod, GFXshop, buttons, press};
  for (int n = 1; n <= 7; n++) loaded.push_back(animate[n]);
  loaded.push_back(radars[1]);
  loaded.push_back(baseimage[1]);
  for (int tip = 1; tip <= 9; tip++) {
    loaded.push_back(shipim[tip]);
    if (tip == 6 || tip == 9) loaded.push_back(botom[tip]);
  }
  for (int n : {3, 2, 1}) loaded.push_back(downspace[n]);
  for (int n = 1; n <= 3; n++) loaded.push_back(pag[n]);
  for (int gun = 1; gun <= 9; gun++) {
    loaded.push_back(Bulletim[gun]);
    loaded.push_back(bulletsound[gun]);
  }
  for (size_t i = 0; i < loaded.size(); i++) EXPECT_EQ(loaded[i], static_cast<int>(i) + 1) << i;
}

// The asset table lists the files in the order the game loads them, so each
// file that loaddock and perem keep under a handle holds the next handle.
// The main routine keeps its own files, and the particle pictures are image
// objects that take no handle when loaded.
TEST_F(TablesTest, TheAssetTableIsInLoadOrder) {
  LoadTables();
  int next = 1;
  for (const AssetFile& f : asset_files()) {
    switch (f.use) {
      case AssetUse::Title:
      case AssetUse::Music:
      case AssetUse::StarLayer:
      case AssetUse::Cursor:
      case AssetUse::Particle: continue;
      default: EXPECT_EQ(game_assets::KeptHandle(f), next++) << f.path;
    }
  }
  EXPECT_EQ(next, bulletsound[9] + 1);
}

// Pictures of one size are told apart by the width the folder gave each file.
TEST_F(TablesTest, EachPictureLandsInItsSlot) {
  LoadTables();
  using game_assets::WidthOf;
  const std::pair<int, const char*> slots[] = {
      {GFXpan1, "GFX/kontr.bmp"},
      {GFXkesa, "GFX/kesa.bmp"},
      {GFXkor, "GFX/kor.bmp"},
      {GFXi, "GFX/i.bmp"},
      {GFXout, "GFX/out.bmp"},
      {GFXprod, "GFX/prod.bmp"},
      {GFXshop, "GFX/shop.bmp"},
      {radars[1], "radars/1.bmp"},
      {shipim[1], "objects/ship1.bmp"},
      {shipim[5], "objects/ship5.bmp"},
      {shipim[6], "objects/ship6push.bmp"},
      {botom[6], "objects/ship6.bmp"},
      {shipim[9], "objects/ship9push.bmp"},
      {botom[9], "objects/ship9.bmp"},
      {pag[1], "pag/1.bmp"},
      {pag[3], "pag/3.bmp"},
      {HandleFromObject(t_fire[1]), "turbins/1.bmp"},
      {HandleFromObject(t_fire[2]), "oblom/1.bmp"},
      {HandleFromObject(t_fire[3]), "oblom/2.bmp"},
      {HandleFromObject(t_fire[4]), "oblom/3.bmp"},
  };
  for (const auto& [handle, file] : slots) EXPECT_EQ(ImageWidth(handle), WidthOf(file)) << file;
}

// The shot sounds are not numbered by gun: without one sound file, exactly
// the gun that plays it is left silent.
TEST_F(TablesTest, EachGunHoldsItsOwnShotSound) {
  const int soundOfGun[] = {0, 8, 5, 3, 4, 7, 6, 9, 1, 2};
  for (int gun = 1; gun <= 9; gun++) {
    SCOPED_TRACE(gun);
    reopen(pt::DisplayMode::Sink);
    game_assets::Folder without;
    without.remove("sounds/" + std::to_string(soundOfGun[gun]) + ".wav");
    LoadTables();
    for (int other = 1; other <= 9; other++)
      EXPECT_EQ(bulletsound[other] == 0, other == gun) << other;
  }
}

TEST_F(TablesTest, AMissingFileGivesZeroAndLoadingGoesOn) {
  folder.remove("objects/ship3.bmp");
  folder.remove("oblom/2.bmp");
  LoadTables();
  EXPECT_EQ(shipim[3], 0);
  EXPECT_EQ(shipim[4], shipim[2] + 1);
  EXPECT_EQ(t_fire[3], nullptr);
  EXPECT_NE(t_fire[4], nullptr);
  EXPECT_EQ(bulletsound[9], 52);  // one handle fewer than with every file there
}

TEST_F(TablesTest, PeremDrawsPlaysAndDrawsNoRandomNumber) {
  SetBlend(LIGHTBLEND);
  SetAlpha(0.25);
  SetColor(10, 20, 30);
  SetRotation(45);
  SetScale(2, 3);
  const pt::DrawState before = pt::CurrentDrawState();
  LoadTables();
  const pt::DrawState after = pt::CurrentDrawState();
  EXPECT_EQ(after.blend, before.blend);
  EXPECT_EQ(after.alpha, before.alpha);
  EXPECT_EQ(after.red + after.green + after.blue, 60);
  EXPECT_EQ(after.rotation, before.rotation);
  EXPECT_EQ(after.scaleX, before.scaleX);
  EXPECT_EQ(after.scaleY, before.scaleY);
  EXPECT_TRUE(pt::RecordedCalls().empty());
  EXPECT_EQ(pt::PlayingChannels(), 0);
  EXPECT_EQ(pt::RndDraws(), 0u);
}

}  // namespace
