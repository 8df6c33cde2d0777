// The dock screen: hover, sounds, clicks and the way out of the base.
#include <cstdint>
#include <string>

#include "support/draw_state.h"
#include "support/headless.h"
#include "support/test_images.h"

namespace {

constexpr ObjectHandle PANEL = 201, KESA = 202, BASE_PICTURE = 208;
constexpr ObjectHandle ICONS[6] = {0, 203, 204, 205, 206, 207};  // kor, i, prod, shop, out
constexpr int BX[6] = {0, 971, 898, 818, 735, 648};
constexpr int BY[6] = {0, 627, 666, 694, 709, 716};

// Ship 1 docked at the base in slot 7, pointer far from every button.
class DockTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    GFXpan1 = PANEL;
    GFXkesa = KESA;
    GFXkor = ICONS[1];
    GFXi = ICONS[2];
    GFXprod = ICONS[3];
    GFXshop = ICONS[4];
    GFXout = ICONS[5];
    basetip[8] = 1;
    baseimage[1] = BASE_PICTURE;
    buttons = MakeLevelSound(0);
    press = MakeLevelSound(0);
    ASSERT_NE(buttons, 0);
    ASSERT_NE(press, 0);

    control = 1;
    exist[1] = 1;
    shiptip[1] = 2;
    propal[1] = 1;
    propalv[1] = 7;
    inbild[1] = 1;
    exist[7] = 1;
    shiptip[7] = 8;
    base[7] = 1;
    pt::InjectMouseMove(300, 300);
  }

  // Sounds started so far; nothing is mixed, so none of them has finished.
  static int Played() { return pt::PlayingChannels(); }

  static void PointAt(int n, int dx = 0, int dy = 0) {
    pt::InjectMouseMove(BX[n] + dx, BY[n] + dy);
  }
  static void Click() {
    pt::InjectMouseDown(MOUSE_LEFT);
    pt::InjectMouseUp(MOUSE_LEFT);
  }
  // One dock frame with a fresh record.
  void Frame() {
    pt::ClearRecord();
    bilddo();
  }
  std::vector<pt::DrawCall> ButtonDraws() const { return DrawsOf(KESA); }
};

TEST_F(DockTest, HoverNeedsThePointerStrictlyInsideTwentyPixels) {
  const struct {
    int dx, dy;
    bool over;
  } cases[] = {
      {0, 0, true},    {19, 19, true},  {-19, -19, true}, {19, -19, true},
      {20, 0, false},  {-20, 0, false}, {0, 20, false},   {0, -20, false},
      {20, 20, false}, {19, 20, false}, {-20, 19, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "at " << c.dx << ", " << c.dy);
    numervid = 0;
    PointAt(3, c.dx, c.dy);
    Frame();
    std::vector<pt::DrawCall> kesa = ButtonDraws();
    ASSERT_EQ(kesa.size(), 5u);
    for (int n = 1; n <= 5; ++n) {
      EXPECT_EQ(kesa[n - 1].x, BX[n]);
      EXPECT_EQ(kesa[n - 1].y, BY[n]);
      EXPECT_EQ(kesa[n - 1].alpha, n == 3 && c.over ? 1.0 : 0.5) << "button " << n;
    }
    EXPECT_EQ(numervid, c.over ? 3 : 0);
  }
}

TEST_F(DockTest, HoverSoundOnlyWhenComingOntoAnotherButtonAcrossDockings) {
  // Each step: where the pointer is (0 = off the buttons), then the sounds
  // started so far and the button hovered last.
  const struct {
    int at;
    int sounds;
    int last;
  } steps[] = {
      {2, 1, 2},  // the first button hovered after start-up sounds
      {2, 1, 2},  // staying is quiet
      {0, 1, 2},  // leaving a button does not forget it
      {2, 1, 2},  // back onto it: quiet
      {3, 2, 3},  // onto another: sound
      {2, 3, 2},
  };
  for (const auto& s : steps) {
    if (s.at == 0)
      pt::InjectMouseMove(300, 300);
    else
      PointAt(s.at);
    Frame();
    EXPECT_EQ(Played(), s.sounds) << "pointer on " << s.at;
    EXPECT_EQ(numervid, s.last);
  }

  // Leave through button 5, fly, dock again: button 5 is still the last one.
  PointAt(5);
  Click();
  Frame();
  ASSERT_EQ(inbild[1], 0);
  EXPECT_EQ(Played(), 5);  // hover and press
  inbild[1] = 1;
  propal[1] = 1;
  Frame();
  EXPECT_EQ(Played(), 5);
  PointAt(4);
  Frame();
  EXPECT_EQ(Played(), 6);
}

// Told apart by their levels: hover 1000, press 3000.
TEST_F(DockTest, HoverPlaysTheButtonSoundAndAClickThePressSound) {
  buttons = MakeLevelSound(1000);
  press = MakeLevelSound(3000);
  const struct {
    const char* what;
    int at;
    bool click;
    int level;
  } steps[] = {
      {"coming onto button 2", 2, false, 1000},
      {"a click on it", 2, true, 3000},
      {"onto button 4 with a click", 4, true, 4000},
  };
  for (const auto& s : steps) {
    PointAt(s.at);
    if (s.click) Click();
    Frame();
    EXPECT_NEAR(MixedPeak(256), s.level, 50) << s.what;
    pt::MixAudio(44100);  // let them finish
  }
}

TEST_F(DockTest, OnlyASinglePressSinceLastAskedIsAClick) {
  // Presses made before the frame while the pointer sits on button 1 (hovered
  // already, so any sound is the press sound).
  const struct {
    int presses;
    bool clicks;
  } cases[] = {{0, false}, {1, true}, {2, false}, {3, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.presses << " presses");
    numervid = 1;
    PointAt(1);
    for (int i = 0; i < c.presses; ++i) Click();
    int before = Played();
    EXPECT_EQ(button(BX[1], BY[1], 20, 20, KESA, 1), c.clicks ? 1 : 0);
    EXPECT_EQ(Played() - before, c.clicks ? 1 : 0);
    // Whatever the count was, it has been used up.
    EXPECT_EQ(MouseHit(MOUSE_LEFT), 0);
  }
}

TEST_F(DockTest, PressesOffTheButtonsWaitForTheFirstHover) {
  Click();  // a shot during the battle, before docking
  Frame();  // pointer off the buttons: nobody asks
  Frame();
  EXPECT_EQ(inbild[1], 1);
  EXPECT_EQ(Played(), 0);

  PointAt(5);
  Frame();
  EXPECT_EQ(inbild[1], 0);
  EXPECT_EQ(propal[1], 2);
  EXPECT_EQ(Played(), 2);  // hover, then press
}

TEST_F(DockTest, ButtonsOneToFourClickButChangeNothing) {
  for (int n = 1; n <= 4; ++n) {
    SCOPED_TRACE(n);
    numervid = n;
    PointAt(n);
    Click();
    int before = Played();
    Frame();
    EXPECT_EQ(Played() - before, 1);
    EXPECT_EQ(inbild[1], 1);
    EXPECT_EQ(propal[1], 1);
    EXPECT_EQ(propalv[1], 7);
  }
}

TEST_F(DockTest, LeaveClickTakesTheShipOutButTheScreenIsDrawnWhole) {
  numervid = 5;
  PointAt(5, -10, 5);
  Click();
  Frame();
  EXPECT_EQ(inbild[1], 0);
  EXPECT_EQ(propal[1], 2);
  EXPECT_EQ(propalv[1], 7);  // the ship update clears it at the end of the fade
  for (int n = 1; n <= 5; ++n) EXPECT_EQ(DrawsOf(ICONS[n]).size(), 1u) << n;
  EXPECT_EQ(calls(pt::DrawOp::Text).size(), 2u);
}

// Through whole frames: the click's frame is still a dock frame, the next one
// is a battle frame with the radar back and the ship fading in.
TEST_F(DockTest, LeavingBringsTheBattleBackInTheNextFrame) {
  constexpr ObjectHandle RADAR_PICTURE = 90;
  radars[1] = RADAR_PICTURE;
  dvig[1] = 1;
  life[1] = 100;
  const float docked = -0.408f;
  prozr[1] = docked;
  PointAt(5);
  Click();

  pt::ClearRecord();
  battleframe(0, 0, 0);
  EXPECT_EQ(DrawsOf(PANEL).size(), 1u);
  EXPECT_TRUE(DrawsOf(RADAR_PICTURE).empty());
  EXPECT_EQ(inbild[1], 0);
  EXPECT_EQ(propal[1], 2);
  EXPECT_EQ(prozr[1], docked);

  pt::ClearRecord();
  battleframe(0, 0, 0);
  EXPECT_TRUE(DrawsOf(PANEL).empty());
  EXPECT_EQ(DrawsOf(RADAR_PICTURE).size(), 1u);
  EXPECT_EQ(prozr[1], docked + 0.008f);
  EXPECT_EQ(propal[1], 2);
}

TEST_F(DockTest, DrawsBasePanelButtonsIconsAndPointerCoordinates) {
  SetBlend(LIGHTBLEND);
  SetRotation(15);
  SetColor(10, 20, 30);
  SetAlpha(0.7);
  pt::InjectMouseMove(100, 200);
  Frame();

  std::vector<pt::DrawCall> images = calls(pt::DrawOp::Image);
  ASSERT_EQ(images.size(), 1u + 1u + 5u + 5u);
  EXPECT_EQ(images[0].handle, BASE_PICTURE);
  EXPECT_EQ(images[0].x, 512);
  EXPECT_EQ(images[0].y, 384);
  EXPECT_FLOAT_EQ(images[0].alpha, 0.7);  // whatever the frame loop left

  EXPECT_EQ(images[1].handle, PANEL);
  EXPECT_EQ(images[1].x, 820);
  EXPECT_EQ(images[1].y, 660);
  EXPECT_FLOAT_EQ(images[1].alpha, 0.8);
  EXPECT_FLOAT_EQ(images[1].scaleX, 1.2);
  EXPECT_FLOAT_EQ(images[1].scaleY, 1.2);

  for (int n = 1; n <= 5; ++n) {
    SCOPED_TRACE(n);
    const pt::DrawCall& bg = images[1 + n];
    EXPECT_EQ(bg.handle, KESA);
    EXPECT_EQ(bg.alpha, 0.5);
    EXPECT_EQ(bg.scaleX, 1);
    const pt::DrawCall& icon = images[6 + n];
    EXPECT_EQ(icon.handle, ICONS[n]);
    EXPECT_EQ(icon.x, BX[n]);
    EXPECT_EQ(icon.y, BY[n]);
    EXPECT_EQ(icon.alpha, 1);
    EXPECT_EQ(icon.scaleX, 1);
  }

  std::vector<pt::DrawCall> texts = calls(pt::DrawOp::Text);
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].text, "100");
  EXPECT_EQ(texts[0].x, 120);
  EXPECT_EQ(texts[0].y, 200);
  EXPECT_EQ(texts[1].text, "200");
  EXPECT_EQ(texts[1].x, 120);
  EXPECT_EQ(texts[1].y, 220);

  // Alpha and scale are put back; blend, rotation and colour never touched.
  ExpectDrawState(pt::CurrentDrawState(), {.blend = LIGHTBLEND,
                                           .alpha = 1,
                                           .scaleX = 1,
                                           .scaleY = 1,
                                           .rotation = 15,
                                           .red = 10,
                                           .green = 20,
                                           .blue = 30});
}

TEST_F(DockTest, ABaseSlotTakenByAnotherShipStillShowsABaseAndLetsTheShipOut) {
  shiptip[7] = 3;  // the base died during the fade and a fighter took its slot
  base[7] = 0;
  PointAt(5);
  Click();
  Frame();
  std::vector<pt::DrawCall> images = calls(pt::DrawOp::Image);
  ASSERT_FALSE(images.empty());
  EXPECT_EQ(images[0].handle, BASE_PICTURE);
  EXPECT_EQ(inbild[1], 0);
  EXPECT_EQ(propal[1], 2);
}

}  // namespace
