#include <numeric>

#include "support/draw_state.h"
#include "support/headless.h"
#include "support/test_images.h"

namespace {

class AnimsTest : public HeadlessTest {
 protected:
  // An animation type of `cells` cells at draw scale `scale`.
  ObjectHandle DefineType(int type, int cells, int scale) {
    ObjectHandle image = MakeStripImage(8, cells);
    animate[type] = image;
    animatekadrov[type] = cells;
    animateraz[type] = scale;
    return image;
  }

  // Runs animdo until the animation in slot 1 has ended (or a generous cap)
  // and returns the cell drawn in each frame.
  std::vector<int> PlaySlot1(ObjectHandle image) {
    pt::ClearRecord();
    for (int frame = 0; frame < 500 && animexist[1] == 1; frame++) animdo();
    std::vector<int> cells;
    for (const pt::DrawCall& c : DrawsOf(image)) cells.push_back(c.frame);
    return cells;
  }
};

struct Duration {
  int cells;
  int frames;
  std::vector<int> perCell;  // frames each cell is shown, cell 0 first; empty: 3 or 4 each
};

// The counter is single precision; a double counter would make the six-cell
// animation last 21 frames.
TEST_F(AnimsTest, CellsAndDurationsFollowTheSinglePrecisionCounter) {
  const Duration cases[] = {
      {6, 20, {4, 3, 4, 3, 3, 3}},
      {8, 27, {4, 3, 4, 3, 3, 3, 4, 3}},
      {16, 54, {4, 3, 4, 3, 3, 3, 4, 3, 3, 4, 3, 3, 4, 3, 3, 4}},
      {40, 134, {}},
  };
  for (const Duration& d : cases) {
    SCOPED_TRACE(d.cells);
    allocate_world();
    ObjectHandle image = DefineType(3, d.cells, 1);
    makeanim(0, 0, 0, 3);
    std::vector<int> drawn = PlaySlot1(image);
    ASSERT_EQ(static_cast<int>(drawn.size()), d.frames);
    EXPECT_TRUE(std::is_sorted(drawn.begin(), drawn.end()));
    std::vector<int> shown(d.cells, 0);
    for (int cell : drawn) shown.at(cell)++;
    if (d.perCell.empty()) {
      for (int n : shown) EXPECT_TRUE(n == 3 || n == 4) << n;
    } else {
      EXPECT_EQ(shown, d.perCell);
    }
    EXPECT_EQ(animexist[1], 0);
  }
}

TEST_F(AnimsTest, SlotIsFreedRightAfterTheLastCellIsDrawn) {
  DefineType(1, 8, 1);
  makeanim(0, 0, 0, 1);
  for (int frame = 0; frame < 26; frame++) animdo();
  EXPECT_EQ(animexist[1], 1);
  animdo();
  EXPECT_EQ(animexist[1], 0);
  EXPECT_EQ(anexist(), 1);
}

TEST_F(AnimsTest, DrawnAdditivelyAtItsPlaceRotationAndTypeScale) {
  ObjectHandle flash = DefineType(7, 40, 8);
  globalx = 100;
  globaly = -50;
  SetAlpha(0.25);
  makeanim(30, 40, 0, 7);
  makeanim(-7, 9, 123, 7);
  animdo();
  std::vector<pt::DrawCall> draws = DrawsOf(flash);
  ASSERT_EQ(draws.size(), 2u);
  EXPECT_DOUBLE_EQ(draws[0].x, 130);
  EXPECT_DOUBLE_EQ(draws[0].y, -10);
  EXPECT_DOUBLE_EQ(draws[1].x, 93);
  EXPECT_DOUBLE_EQ(draws[1].y, -41);
  EXPECT_DOUBLE_EQ(draws[1].rotation, 123);
  for (const pt::DrawCall& c : draws) {
    EXPECT_EQ(c.blend, LIGHTBLEND);
    EXPECT_DOUBLE_EQ(c.alpha, 1);
    EXPECT_DOUBLE_EQ(c.scaleX, 8);
    EXPECT_DOUBLE_EQ(c.scaleY, 8);
    EXPECT_EQ(c.frame, 0);
  }
}

TEST_F(AnimsTest, LeavesAlphaAndRotationAndTheLastLiveScale) {
  DefineType(1, 8, 1);
  DefineType(7, 40, 8);
  makeanim(0, 0, 45, 1);
  makeanim(0, 0, 45, 7);
  SetBlend(ALPHABLEND);
  SetScale(2, 2);
  animdo();
  ExpectDrawState(pt::CurrentDrawState(),
                  {.blend = LIGHTBLEND, .alpha = 1, .scaleX = 8, .rotation = 0});
}

TEST_F(AnimsTest, WithNothingLiveOnlyAlphaAndRotationAreReset) {
  SetBlend(ALPHABLEND);
  SetScale(2, 3);
  SetAlpha(0.5);
  SetRotation(10);
  animdo();
  ExpectDrawState(pt::CurrentDrawState(),
                  {.blend = ALPHABLEND, .alpha = 1, .scaleX = 2, .scaleY = 3, .rotation = 0});
  EXPECT_TRUE(calls(pt::DrawOp::Image).empty());
}

// A full pool writes the new animation into slot 0, which is never shown;
// once a slot frees, the next one takes the lowest free slot.
TEST_F(AnimsTest, FullPoolDropsTheNewAnimationIntoSlotZero) {
  ObjectHandle image = DefineType(1, 8, 1);
  for (int i = 1; i < ANIM_SLOTS; i++) makeanim(i, 0, 0, 1);
  EXPECT_EQ(anexist(), 0);
  makeanim(5000, 5000, 0, 1);
  EXPECT_EQ(animexist[0], 1);
  EXPECT_EQ(animx[0], 5000);
  EXPECT_EQ(animx[198], 198);
  animdo();
  std::vector<pt::DrawCall> draws = DrawsOf(image);
  ASSERT_EQ(draws.size(), 199u);
  for (size_t i = 0; i < draws.size(); i++)
    EXPECT_DOUBLE_EQ(draws[i].x, static_cast<double>(i + 1));
  animexist[42] = 0;
  makeanim(7, 7, 0, 1);
  EXPECT_EQ(animx[42], 7);
}

}  // namespace
