// The drawing state, the draw record and Flip, on a display that draws nothing.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/testing.h"
#include "platform_fixture.h"

namespace pt = platform_testing;

namespace {

// The fixture is used as it stands, without the Offscreen mode the render tests choose.
class PlatformStateTest : public PlatformTest {};

// Every setting is moved away from its default first, so each expectation below shows that
// Graphics put it back.
TEST_F(PlatformStateTest, GraphicsResetsTheDrawingState) {
  SetBlend(LIGHTBLEND);
  SetAlpha(0.25);
  SetColor(1, 2, 3);
  SetRotation(45);
  SetScale(-2, 3);
  AutoMidHandle(1);
  ASSERT_EQ(Graphics(1024, 768, 32, 60, 0), 1);
  const pt::DrawState s = pt::CurrentDrawState();
  EXPECT_EQ(s.blend, MASKBLEND);
  EXPECT_EQ(s.alpha, 1.0);
  // Each channel is clamped to at most 255, so a sum of 765 means all three are 255.
  EXPECT_EQ(s.red + s.green + s.blue, 3 * 255);
  EXPECT_EQ(s.rotation, 0.0);
  EXPECT_EQ(s.scaleX, 1.0);
  EXPECT_EQ(s.scaleY, 1.0);
  EXPECT_FALSE(s.midHandle);
}

TEST_F(PlatformStateTest, AlphaAndColourAreClamped) {
  struct Case {
    double alpha, wantAlpha;
    int channel, wantChannel;
  };
  // The cases cover below the range, above it, inside it and both edges. Only green is checked
  // because all three channels are given the same value.
  for (const Case c : {Case{-0.5, 0.0, -7, 0}, Case{1.5, 1.0, 300, 255}, Case{0.3, 0.3, 128, 128},
                       Case{1.0, 1.0, 255, 255}, Case{0.0, 0.0, 0, 0}}) {
    SetAlpha(c.alpha);
    SetColor(c.channel, c.channel, c.channel);
    const pt::DrawState s = pt::CurrentDrawState();
    EXPECT_EQ(s.alpha, c.wantAlpha) << c.alpha;
    EXPECT_EQ(s.green, c.wantChannel) << c.channel;
  }
}

// Each call is recorded with the state it saw. Call 0 still has green 255 and call 1 has green 0
// after SetColor. The Set calls themselves are not recorded, so eleven calls leave seven entries.
TEST_F(PlatformStateTest, RecordKeepsEachCallWithTheStateItUsed) {
  pt::SetRecording(true);
  SetBlend(ALPHABLEND);
  SetAlpha(0.5);
  DrawImage(0, 10, 20, 3);  // handle 0 draws nothing but is still a call of the game's
  SetColor(255, 0, 0);
  SetRotation(90);
  DrawText("hi", 5, 6);
  Flip(-1);
  DrawRect(1, 2, 3, 4);
  DrawLine(1, 2, 3, 4, 1);
  TileImage(0, 7, 8, 0);
  Cls();

  const auto& calls = pt::RecordedCalls();
  ASSERT_EQ(calls.size(), 7u);
  EXPECT_EQ(calls[0].op, pt::DrawOp::Image);
  EXPECT_EQ(calls[0].frame, 3);
  EXPECT_EQ(calls[0].alpha, 0.5);
  EXPECT_EQ(calls[0].blend, ALPHABLEND);
  EXPECT_EQ(calls[0].green, 255);
  EXPECT_EQ(calls[1].op, pt::DrawOp::Text);
  EXPECT_EQ(calls[1].text, "hi");
  EXPECT_EQ(calls[1].green, 0);
  EXPECT_EQ(calls[1].rotation, 90);
  EXPECT_EQ(calls[2].op, pt::DrawOp::Flip);
  // flipCount holds the flips finished before the call, so the Flip itself holds 0 and the
  // rectangle after it holds 1.
  EXPECT_EQ(calls[2].flipCount, 0);
  EXPECT_EQ(calls[3].op, pt::DrawOp::Rect);
  EXPECT_EQ(calls[3].flipCount, 1);
  EXPECT_EQ(calls[3].x2, 3);
  EXPECT_EQ(calls[3].y2, 4);
  EXPECT_EQ(calls[4].op, pt::DrawOp::Line);
  // For a line, frame holds the last-pixel flag passed to DrawLine.
  EXPECT_EQ(calls[4].frame, 1);
  EXPECT_EQ(calls[5].op, pt::DrawOp::Tile);
  EXPECT_EQ(calls[6].op, pt::DrawOp::Cls);

  pt::SetRecording(false);
  DrawRect(0, 0, 1, 1);
  EXPECT_EQ(pt::RecordedCalls().size(), 7u) << "stopping keeps what was recorded";
  pt::ClearRecord();
  EXPECT_TRUE(pt::RecordedCalls().empty());
}

TEST_F(PlatformStateTest, FlipHookSeesEachFlipBeforeInputIsRead) {
  std::vector<int> seen;
  // The hook gets the zero-based flip index. A key injected during flip 1 is seen by KeyHit after
  // that flip, which shows the hook runs before input is read.
  pt::SetFlipHook([&](int index) {
    seen.push_back(index);
    if (index == 1) pt::InjectKeyDown(KEY_RETURN);
  });
  Flip(-1);
  EXPECT_EQ(KeyHit(KEY_RETURN), 0);
  Flip(-1);
  EXPECT_EQ(KeyHit(KEY_RETURN), 1);
  Flip(-1);
  EXPECT_EQ(seen, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(pt::FlipCount(), 3);
  pt::ResetPlatform();
  EXPECT_EQ(pt::FlipCount(), 0);
}

TEST_F(PlatformStateTest, NoImageGivesHandleZeroAndDrawsNothing) {
  // A failed load gives handle 0, and size or frame queries on 0 or an unknown handle give 0.
  EXPECT_EQ(LoadImage("no/such/file.png", -1), 0);
  EXPECT_EQ(HandleFromObject(nullptr), 0);
  EXPECT_EQ(ImageWidth(0), 0);
  EXPECT_EQ(ImageFrames(12345), 0);
  // None of these may crash, with or without a display, nor put a pixel
  // anywhere.
  for (pt::DisplayMode mode : {pt::DisplayMode::Sink, pt::DisplayMode::Offscreen}) {
    // In Sink mode ReadPixels is empty, so the lit count there only shows that nothing crashed.
    pt::SetDisplayMode(mode);
    ASSERT_EQ(Graphics(1024, 768, 32, 60, 0), 1);
    DrawImage(0, 0, 0, 0);
    DrawImage(-3, 512, 384, 0);
    TileImage(99, 0, 0, 0);
    int lit = 0;
    for (uint32_t p : pt::ReadPixels()) lit += (p & 0xFFFFFF) != 0;
    EXPECT_EQ(lit, 0);
    Flip(-1);
  }
}

}  // namespace

namespace {

// SDL would otherwise open a window on a driver that shows nothing and
// reads no keys, and the program could never be seen or ended.
TEST(PlatformDisplay, AWindowWithNoDisplayGivesZeroAndTheProgramRunsOn) {
  // The test relies on SDL choosing its driver itself; a driver named in the environment could
  // open with no display.
  if (std::getenv("SDL_VIDEODRIVER")) GTEST_SKIP() << "a video driver was chosen by name";
  pt::ResetPlatform();
  // With both variables removed, neither X11 nor Wayland has a display to connect to.
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  pt::SetDisplayMode(pt::DisplayMode::Window);
  StartPlatform();
  // In Window mode with no display, Graphics gives 0, and the drawing calls and Flip that follow
  // must still return.
  EXPECT_EQ(Graphics(1024, 768, 32, 60, 0), 0);
  Cls();
  DrawText("nowhere", 0, 0);
  Flip(-1);
  pt::SetDisplayMode(pt::DisplayMode::Offscreen);
  // Switching to Offscreen afterwards shows that the platform still works after the failed window.
  EXPECT_EQ(Graphics(1024, 768, 32, 60, 0), 1);
  EXPECT_FALSE(pt::ReadPixels().empty());
  pt::ResetPlatform();
}

}  // namespace
