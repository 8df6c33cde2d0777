// The radar: which ships get a blip, where, and the drawing state it leaves.
#include "support/draw_state.h"
#include "support/headless.h"

namespace {

constexpr ObjectHandle RADAR_PICTURE = 90;
constexpr ObjectHandle BLIP[4] = {0, 91, 92, 93};  // by faction

class RadarTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    radars[1] = RADAR_PICTURE;
    for (int f = 1; f <= 3; ++f) pag[f] = BLIP[f];
    control = 1;
    Place(1, 1, 300, -600);
  }

  static void Place(int slot, int faction, float wx, float wy) {
    PlaceFighter(slot, wx, wy, faction);
  }
};

// Positions are relative to the followed ship at (300, -600); the blip is
// expected at the radar centre plus the offset, or not at all.
struct BlipCase {
  float dx, dy;
  bool shown;
  int ox, oy;
};

TEST_F(RadarTest, BlipOffsetsTruncateTowardZeroAndStopAt2100) {
  const BlipCase cases[] = {
      {2099.9f, 0, true, 69, 0},
      {2100, 0, false, 0, 0},
      {-2099.9f, 0, true, -69, 0},
      {-2100, 0, false, 0, 0},
      {0, 2099.9f, true, 0, 69},
      {0, -2100, false, 0, 0},
      {29.9f, -29.9f, true, 0, 0},
      {-29.9f, 29.9f, true, 0, 0},
      {30, -30, true, 1, -1},
      {59.9f, -60, true, 1, -2},
      {2099.9f, -2099.9f, true, 69, -69},
      {1000, 2100, false, 0, 0},
  };
  for (const BlipCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "offset " << c.dx << ", " << c.dy);
    Place(2, 2, 300 + c.dx, -600 + c.dy);
    pt::ClearRecord();
    radardo();
    std::vector<pt::DrawCall> blips = DrawsOf(BLIP[2]);
    ASSERT_EQ(blips.size(), c.shown ? 1u : 0u);
    if (c.shown) {
      EXPECT_EQ(blips[0].x, 100 + c.ox);
      EXPECT_EQ(blips[0].y, 100 + c.oy);
    }
  }
}

TEST_F(RadarTest, EveryLiveShipButSlotZeroGetsItsFactionBlipInSlotOrder) {
  Place(0, 3, 300, -600);  // a ship written into slot 0 of a full pool
  Place(4, 2, 600, -600);
  Place(7, 3, 300, -300);
  Place(9, 1, 0, 0);
  exist[9] = 0;  // removed: its fields stay, its blip goes
  Place(2999, 1, 270, -630);
  radardo();

  std::vector<pt::DrawCall> blips;
  for (const pt::DrawCall& c : calls(pt::DrawOp::Image))
    if (c.handle != RADAR_PICTURE) blips.push_back(c);
  ASSERT_EQ(blips.size(), 4u);
  const struct {
    ObjectHandle blip;
    double bx, by;
  } want[] = {{BLIP[1], 100, 100}, {BLIP[2], 110, 100}, {BLIP[3], 100, 110}, {BLIP[1], 99, 99}};
  for (size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(blips[i].handle, want[i].blip);
    EXPECT_EQ(blips[i].x, want[i].bx);
    EXPECT_EQ(blips[i].y, want[i].by);
    EXPECT_EQ(blips[i].alpha, 1);
    EXPECT_EQ(blips[i].scaleX, 0.4);
    EXPECT_EQ(blips[i].scaleY, 0.4);
    EXPECT_EQ(blips[i].blend, ALPHABLEND);
  }
}

TEST_F(RadarTest, CentresOnTheFollowedShipEvenWhenItIsGone) {
  control = 5;
  Place(5, 2, 3000, 3000);
  exist[5] = 0;  // destroyed earlier in the frame; chosen again after the radar
  Place(1, 1, 3000 - 300, 3000 + 60);
  radardo();
  EXPECT_TRUE(DrawsOf(BLIP[2]).empty());
  std::vector<pt::DrawCall> own = DrawsOf(BLIP[1]);
  ASSERT_EQ(own.size(), 1u);
  EXPECT_EQ(own[0].x, 90);
  EXPECT_EQ(own[0].y, 102);
}

TEST_F(RadarTest, DrawsPictureViewBoxAndFrameThenLeavesAKnownState) {
  SetBlend(LIGHTBLEND);
  SetAlpha(0.3);
  SetScale(2, 3);
  radardo();

  const std::vector<pt::DrawCall>& all = pt::RecordedCalls();
  ASSERT_EQ(all.size(), 1u + 1u + 8u + 1u);  // picture, box, 2 x 4 lines, own blip

  EXPECT_EQ(all[0].op, pt::DrawOp::Image);
  EXPECT_EQ(all[0].handle, RADAR_PICTURE);
  EXPECT_EQ(all[0].x, 100);
  EXPECT_EQ(all[0].y, 100);

  EXPECT_EQ(all[1].op, pt::DrawOp::Rect);
  EXPECT_EQ(all[1].x, 83);
  EXPECT_EQ(all[1].y, 87);
  EXPECT_EQ(all[1].x2, 34);
  EXPECT_EQ(all[1].y2, 25);
  EXPECT_EQ(all[1].red + all[1].green + all[1].blue, 0);

  // Top, bottom, left, right: the view box, then the outer frame.
  const double lines[8][4] = {{83, 87, 117, 87},   {83, 112, 117, 112}, {83, 87, 83, 112},
                              {117, 87, 117, 112}, {30, 30, 170, 30},   {30, 170, 170, 170},
                              {30, 30, 30, 170},   {170, 30, 170, 170}};
  for (int i = 0; i < 8; ++i) {
    SCOPED_TRACE(i);
    const pt::DrawCall& l = all[2 + i];
    EXPECT_EQ(l.op, pt::DrawOp::Line);
    EXPECT_EQ(l.x, lines[i][0]);
    EXPECT_EQ(l.y, lines[i][1]);
    EXPECT_EQ(l.x2, lines[i][2]);
    EXPECT_EQ(l.y2, lines[i][3]);
    EXPECT_EQ(l.frame, 1);  // the last pixel is plotted
    EXPECT_EQ(l.red, 220);
    EXPECT_EQ(l.green, 0);
    EXPECT_EQ(l.blue, 0);
  }
  for (int i = 0; i < 10; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(all[i].blend, ALPHABLEND);
    EXPECT_FLOAT_EQ(all[i].alpha, 0.8);
    EXPECT_EQ(all[i].scaleX, 1);
    EXPECT_EQ(all[i].scaleY, 1);
  }
  EXPECT_EQ(all[0].red + all[0].green + all[0].blue, 3 * 255);

  ExpectDrawState(pt::CurrentDrawState(), Settled(ALPHABLEND, 1));
}

}  // namespace
