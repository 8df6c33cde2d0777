// Start-up and the title screen: the fade, the texts, Enter and Escape, and
// the way from the title into the first battle frame.
#include <cstdlib>
#include <filesystem>

#include "game_asset_folder.h"
#include "game_script.h"
#include "luascript/luascript.h"
#include "support/headless.h"
#include "support/temp_folder.h"

namespace {

using game_script::BattleFlip;
using game_script::Script;

class TitleTest : public HeadlessTest {
 protected:
  game_assets::Folder folder;
  static constexpr int TITLE = 1;  // the first handle: the title picture

  // The fade value after `steps` additions, as the title screen sums it.
  static float Fade(int steps) {
    float nasp = 0;
    for (int i = 0; i < steps; i++) nasp = nasp + 0.005f;
    return nasp;
  }
  std::vector<pt::DrawCall> TitleFrame(int k) {
    std::vector<pt::DrawCall> out;
    for (const pt::DrawCall& c : pt::RecordedCalls())
      if (c.flipCount == k - 1 && (c.op == pt::DrawOp::Image || c.op == pt::DrawOp::Text))
        out.push_back(c);
    return out;
  }
};

TEST_F(TitleTest, PictureFadesInAndTheTextsFollowFromFrame201) {
  const int enter = 260;
  Script s;
  s.PressAt(enter - 2, KEY_RETURN).PressAt(BattleFlip(enter, 1), KEY_ESCAPE);
  ASSERT_EQ(s.run(), 0);

  EXPECT_LT(Fade(200), 1.0f);  // the single-precision sum falls just short
  EXPECT_GT(Fade(201), 1.0f);
  for (int k = 1; k < enter; k++) {
    SCOPED_TRACE(k);
    const std::vector<pt::DrawCall> f = TitleFrame(k);
    ASSERT_FALSE(f.empty());
    const pt::DrawCall& picture = f[0];
    EXPECT_EQ(picture.handle, TITLE);
    EXPECT_EQ(picture.x, 512);
    EXPECT_EQ(picture.y, 384);
    EXPECT_EQ(picture.blend, ALPHABLEND);
    EXPECT_EQ(picture.alpha, std::min(Fade(k - 1), 1.0f));
    EXPECT_NEAR(picture.alpha, std::min(0.005 * (k - 1), 1.0), 1e-5);
    if (k <= 200) {
      EXPECT_EQ(f.size(), 1u);
      continue;
    }
    ASSERT_EQ(f.size(), 3u);
    EXPECT_EQ(f[1].text, "  v - 0.10   ");
    EXPECT_EQ(f[2].text, "press enter");
    EXPECT_EQ(f[1].x, 510);
    EXPECT_EQ(f[2].x, 510);
    EXPECT_EQ(f[1].y, 450);
    EXPECT_EQ(f[2].y, 465);
    EXPECT_EQ(f[1].alpha, picture.alpha);
    EXPECT_EQ(f[2].alpha, picture.alpha);
  }
  EXPECT_EQ(DrawsOf(TITLE).size(), size_t(enter - 1));
}

// Centred handles are on before the first load: the 8 by 8 title picture
// covers 508..515 on x and 380..387 on y around the screen centre.
TEST_F(TitleTest, TitlePictureIsCentredOnTheScreen) {
  reopen(pt::DisplayMode::Offscreen);
  std::vector<uint32_t> pixels;
  Script s;
  s.at(201, [&] { pixels = pt::ReadPixels(); })  // title frame 202, alpha 1
      .PressAt(201, KEY_ESCAPE);
  ASSERT_EQ(s.run(), 0);
  ASSERT_EQ(pixels.size(), 1024u * 768u);
  auto lit = [&](int px, int py) { return (pixels[py * 1024 + px] & 0xffffff) != 0; };
  for (int py : {380, 387})
    for (int px : {508, 515}) EXPECT_TRUE(lit(px, py)) << px << ", " << py;
  EXPECT_FALSE(lit(507, 384));
  EXPECT_FALSE(lit(516, 384));
  EXPECT_FALSE(lit(512, 379));
  EXPECT_FALSE(lit(512, 388));
  EXPECT_TRUE(pt::CurrentDrawState().midHandle);
}

// The script engine's module is initialised at start-up, once.
TEST_F(TitleTest, StartUpHidesTheSystemPointer) {
  pt::ResetPlatform();
  ASSERT_FALSE(pt::PointerHidden());
  Script s;
  s.PressAt(0, KEY_ESCAPE);
  ASSERT_EQ(s.run(), 0);
  EXPECT_TRUE(pt::PointerHidden());
}

TEST_F(TitleTest, StartUpInitialisesTheScriptModule) {
  Script s;
  s.PressAt(0, KEY_ESCAPE);
  ASSERT_EQ(s.run(), 0);
  EXPECT_EQ(luascript_init(), 0);  // already done
}

// The test folder's music lasts well under a second; every headless frame
// lets 1/60 s of sound time pass, so only a looping sound is still playing
// after 300 frames.
TEST_F(TitleTest, MusicLoopsFromTheFirstTitleFrame) {
  int first = -1, later = -1;
  Script s;
  s.at(0, [&] { first = pt::PlayingChannels(); })
      .at(300, [&] { later = pt::PlayingChannels(); })
      .PressAt(300, KEY_ESCAPE);
  ASSERT_EQ(s.run(), 0);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(later, 1);
}

// The title picture, the music and its channel take the first three
// handles; the battle's own files follow.
TEST_F(TitleTest, BattleAssetsFollowTheTitlesInHandleOrder) {
  Script s;
  s.PressAt(3, KEY_RETURN).PressAt(BattleFlip(5, 1), KEY_ESCAPE);
  ASSERT_EQ(s.run(), 0);
  EXPECT_EQ(GFXpan1, 4);
  EXPECT_EQ(bulletsound[9], 56);
}

TEST_F(TitleTest, EscapeEndsTheProgramBeforeAnythingIsLoaded) {
  control = 77;  // would be overwritten by the allocation step
  Script s;
  s.PressAt(9, KEY_ESCAPE);  // seen at the end of title frame 10
  ASSERT_EQ(s.run(), 0);
  EXPECT_EQ(pt::FlipCount(), 10);
  EXPECT_EQ(control, 77);
  EXPECT_EQ(GFXpan1, 0);
  EXPECT_EQ(DrawsOf(TITLE).size(), calls(pt::DrawOp::Image).size());
}

// After Enter comes one black frame while the battle loads; an Escape
// pressed then ends the program before any battle frame is drawn.
TEST_F(TitleTest, EscapeDuringLoadingEndsBeforeTheBattle) {
  Script s;
  s.PressAt(2, KEY_RETURN).PressAt(3, KEY_ESCAPE);  // Enter seen in title frame 4
  ASSERT_EQ(s.run(), 0);
  EXPECT_EQ(pt::FlipCount(), 4);
  EXPECT_EQ(control, 1);  // the world was loaded
  EXPECT_TRUE(calls(pt::DrawOp::Tile).empty());
  EXPECT_TRUE(calls(pt::DrawOp::Text).empty());
}

// Escape pressed together with Enter is seen first, at the end of the same
// title frame.
TEST_F(TitleTest, EscapeWithEnterEndsOnTheTitleScreen) {
  Script s;
  s.PressAt(2, KEY_RETURN).PressAt(2, KEY_ESCAPE);
  ASSERT_EQ(s.run(), 0);
  EXPECT_EQ(pt::FlipCount(), 3);
  EXPECT_EQ(control, 0);
}

// The first battle frame begins with the alpha the title screen set last.
TEST_F(TitleTest, FirstBattleFrameKeepsTheTitlesLastAlpha) {
  struct Case {
    int enter;
    float alpha;
  };
  const Case cases[] = {
      {1, 1.0f},         // no title frame ran: Graphics left alpha 1
      {2, 0.0f},         // one title frame, drawn at alpha 0
      {120, Fade(118)},  // mid-fade
      {300, 1.0f},       // past the fade, clamped
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.enter);
    reopen(pt::DisplayMode::Sink);
    Script s;
    if (c.enter == 1)
      game_script::press(KEY_RETURN);
    else
      s.PressAt(c.enter - 2, KEY_RETURN);
    s.PressAt(BattleFlip(c.enter, 1), KEY_ESCAPE);
    ASSERT_EQ(s.run(), 0);
    int layers = 0;
    for (const pt::DrawCall& c2 : pt::RecordedCalls()) {
      if (c2.flipCount != BattleFlip(c.enter, 1) || c2.op == pt::DrawOp::Cls) continue;
      if (layers++ == 5) break;  // the three far layers and the two star layers
      EXPECT_EQ(c2.alpha, c.alpha);
      EXPECT_EQ(c2.blend, ALPHABLEND);
    }
    EXPECT_EQ(layers, 6);
    EXPECT_EQ(calls(pt::DrawOp::Text).size(), c.enter > 201 ? 2u * (c.enter - 201) + 2 : 2u);
  }
}

// Without any asset file every handle is 0, and the game runs all the same.
TEST(TitleWithoutAssets, TheGameStillRuns) {
  pt::ResetPlatform();
  pt::SetDisplayMode(pt::DisplayMode::Sink);
  pt::SetRecording(true);
  const std::filesystem::path here = std::filesystem::current_path();
  std::string empty = TestTempPath("empty-XXXXXX");
  std::filesystem::current_path(mkdtemp(empty.data()));
  Script s;
  s.PressAt(5, KEY_RETURN).PressAt(BattleFlip(7, 120), KEY_ESCAPE);
  const int status = s.run();
  std::filesystem::current_path(here);
  std::filesystem::remove_all(empty);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(pt::FlipCount(), BattleFlip(7, 120) + 1);
  EXPECT_EQ(GFXpan1 + shipim[1] + downspace[1], 0);
  EXPECT_EQ(control, 1);
  pt::ResetPlatform();
}

}  // namespace

// With no display to open, the program says so and ends with a failure
// instead of running a title screen that nobody can see or leave.
TEST(TitleWithoutDisplay, EndsWithAFailure) {
  if (std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr)
    GTEST_SKIP() << "a display is available here";
  pt::ResetPlatform();
  pt::SetDisplayMode(pt::DisplayMode::Window);
  Script s;
  s.PressAt(3, KEY_ESCAPE);  // only reached if a window opened after all
  EXPECT_EQ(s.run(), 1);
  EXPECT_EQ(pt::FlipCount(), 0);
  pt::SetDisplayMode(pt::DisplayMode::Sink);
  pt::ResetPlatform();
}
