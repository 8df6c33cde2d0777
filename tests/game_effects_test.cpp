/*
 * Tests for the particle pool driven by make_effect and effectsdo: lifetime, the scale and alpha
 * modes, damping, culling against the followed ship, a full pool, draw order and the drawing state
 * left behind. The fixture gives t_fire[1] an image and follows ship 1, and run() clears the
 * record, steps effectsdo a number of times and returns only the draws of that picture. Most tests
 * free slot 1 through effect_line so that each case reuses it.
 */
#include <cmath>

#include "support/draw_state.h"
#include "support/headless.h"
#include "support/test_images.h"

namespace {

class EffectsTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    t_fire[1] = MakeImageObject(4);
    picture = HandleFromObject(t_fire[1]);
    control = 1;  // followed ship at the world origin: every test particle is on screen
  }

  // Runs effectsdo `frames` times and returns every draw of the picture.
  std::vector<pt::DrawCall> run(int frames) {
    pt::ClearRecord();
    for (int i = 0; i < frames; i++) effectsdo();
    return DrawsOf(picture);
  }

  ObjectHandle picture = 0;
};

// One lifetime case: the make_effect inputs, the expected number of draws, and the scale and alpha
// of the first and last draw.
struct Lifetime {
  const char* name;
  int life;
  float size;
  int umen, alphaum, vikid, blend;
  int draws;
  double firstScale, firstAlpha, lastScale, lastAlpha;
};

TEST_F(EffectsTest, DrawsOverTheLifeWithScaleAndAlphaOfItsModes) {
  // The expected values follow the remaining fraction r of the life, drawn from (life-1)/life down
  // to 1/life: exhaust gives scale 4·0.75·29/30 = 2.9 at first, and growing (mode -1) gives
  // 0.6/(2·0.9) ≈ 0.333 at first and 0.6/(2·0.1) = 3 at last.
  const Lifetime cases[] = {
      {"exhaust", 30, 0.75f, 1, 1, 0, LIGHTBLEND, 29, 4 * 0.75 * 29 / 30, 29.0 / 30, 4 * 0.75 / 30,
       1.0 / 30},
      {"debris", 60, 0.2f, 0, 4, 0, ALPHABLEND, 59, 0.2, 1, 0.2, 4.0 / 60},
      {"growing", 10, 0.6f, -1, 1, 0, ALPHABLEND, 9, 0.6 / 0.9 / 2, 0.9, 0.6 * 5, 0.1},
      {"backwards exhaust", 30, -0.5f, 1, 1, 0, LIGHTBLEND, 29, -2.0 * 29 / 30, 29.0 / 30,
       -2.0 / 30, 1.0 / 30},
      {"size 0", 30, 0, 0, 1, 0, LIGHTBLEND, 29, 0, 29.0 / 30, 0, 1.0 / 30},
      {"life 2", 2, 0.5f, 1, 1, 0, LIGHTBLEND, 1, 1, 0.5, 1, 0.5},
      {"life 1", 1, 0.5f, 1, 1, 0, LIGHTBLEND, 0, 0, 0, 0, 0},
      {"ageless life 0", 0, 0.5f, 1, 1, 1, LIGHTBLEND, 0, 0, 0, 0, 0},
  };
  for (const Lifetime& c : cases) {
    SCOPED_TRACE(c.name);
    // Frees slot 1 so that this case's particle lands there again.
    effect_line[1] = 0;
    make_effect(0, 0, 0, 0, c.size, c.life, 1, c.umen, c.alphaum, c.vikid, c.blend);
    // Five extra frames show that an ended particle draws nothing more.
    std::vector<pt::DrawCall> draws = run(c.life + 5);
    ASSERT_EQ(static_cast<int>(draws.size()), c.draws);
    EXPECT_EQ(effect_line[1], 0);
    if (draws.empty()) continue;
    EXPECT_NEAR(draws.front().scaleX, c.firstScale, 1e-5);
    EXPECT_NEAR(draws.front().scaleY, c.firstScale, 1e-5);
    EXPECT_NEAR(draws.front().alpha, c.firstAlpha, 1e-5);
    EXPECT_NEAR(draws.back().scaleX, c.lastScale, 1e-5);
    EXPECT_NEAR(draws.back().alpha, c.lastAlpha, 1e-5);
    for (const pt::DrawCall& d : draws) {
      EXPECT_EQ(d.blend, c.blend);
      EXPECT_DOUBLE_EQ(d.rotation, 0);
    }
  }
}

// Alpha factor 4 keeps the debris at full alpha while 15 or more frames of
// life are left, then fades it in fifteenths.
TEST_F(EffectsTest, DebrisFadesOnlyInItsLastFifteenFrames) {
  make_effect(0, 0, 0, 0, 0.2f, 60, 1, 0, 4, 0, ALPHABLEND);
  std::vector<pt::DrawCall> draws = run(60);
  ASSERT_EQ(draws.size(), 59u);
  for (int i = 0; i < 45; i++) EXPECT_DOUBLE_EQ(draws[i].alpha, 1) << i;
  // With factor 4 and a life of 60, alpha is 4·r clamped to 1, so draw 45 (14 frames left) has
  // 14/15.
  for (int i = 45; i < 59; i++) EXPECT_NEAR(draws[i].alpha, (59 - i) / 15.0, 1e-6) << i;
}

TEST_F(EffectsTest, VelocityIsDampedBeforeEachMove) {
  globalx = 100;
  globaly = 50;
  make_effect(0, 0, 10, 0, 1, 100, 1, 0, 1, 0, ALPHABLEND);
  std::vector<pt::DrawCall> draws = run(3);
  ASSERT_EQ(draws.size(), 3u);
  // Damping by 0.98 comes before the move: 9.8, then 9.8 + 9.604 = 19.404, then plus 9.41192 =
  // 28.81592.
  EXPECT_NEAR(draws[0].x, 100 + 9.8, 1e-4);
  EXPECT_NEAR(draws[1].x, 100 + 19.404, 1e-4);
  EXPECT_NEAR(draws[2].x, 100 + 28.81592, 1e-4);
  EXPECT_DOUBLE_EQ(draws[2].y, 50);
  EXPECT_NEAR(effect_dvig_x[1], 10 * std::pow(0.98, 3), 1e-5);
}

TEST_F(EffectsTest, AgelessParticlesNeverEnd) {
  make_effect(0, 0, 0, 0, 0.5f, 5, 1, 1, 3, 1, LIGHTBLEND);  // fixed scale 0.4
  make_effect(0, 0, 0, 0, 0.5f, 5, 1, 1, 1, 2, LIGHTBLEND);  // its size mode, razmer 1
  std::vector<pt::DrawCall> draws = run(300);
  // Two particles that are never aged give two draws in each of 300 frames, alternating by slot.
  ASSERT_EQ(draws.size(), 600u);
  for (size_t i = 0; i < draws.size(); i += 2) {
    EXPECT_NEAR(draws[i].scaleX, 0.4, 1e-6);
    EXPECT_DOUBLE_EQ(draws[i].alpha, 1);  // factor 3, clamped
    EXPECT_DOUBLE_EQ(draws[i + 1].scaleX, 2);
  }
  // The life is still the 5 it was made with, and the second slot is still in use.
  EXPECT_EQ(effect_life[1], 5);
  EXPECT_EQ(effect_line[2], 1);
}

struct Offset {
  float dx, dy;
  bool drawn;
};

// Culled against the followed ship's position, strictly inside 512 by 384.
TEST_F(EffectsTest, DrawnOnlyStrictlyWithinHalfAScreenOfTheFollowedShip) {
  const Offset cases[] = {
      {512, 0, false},        {-512, 0, false},   {0, 384, false},   {0, -384, false},
      {511.5f, 0, true},      {-511.5f, 0, true}, {0, 383.5f, true}, {0, -383.5f, true},
      {511.5f, 383.5f, true}, {700, 700, false},
  };
  control = 3;
  x[3] = 1000;
  y[3] = -2000;
  // Culling uses the ship's position, but drawing adds the camera offset.
  globalx = 7;  // the camera of the frame start, which need not match the ship any more
  globaly = 9;
  for (const Offset& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy);
    effect_line[1] = 0;
    make_effect(0, 0, 0, 0, 1, 10, 1, 0, 1, 0, ALPHABLEND);
    effect_posx[1] = 1000 + c.dx;
    effect_posy[1] = -2000 + c.dy;
    std::vector<pt::DrawCall> draws = run(1);
    // Culling only skips the draw; the particle still ages.
    EXPECT_EQ(effect_life[1], 9);  // aged whether drawn or not
    ASSERT_EQ(draws.size(), c.drawn ? 1u : 0u);
    if (c.drawn) {
      EXPECT_DOUBLE_EQ(draws[0].x, 1000 + c.dx + 7);
      EXPECT_DOUBLE_EQ(draws[0].y, -2000 + c.dy + 9);
    }
  }
}

TEST_F(EffectsTest, FullPoolDropsTheParticle) {
  for (int i = 1; i <= EFFECT_LAST; i++) make_effect(i, 0, 0, 0, 1, 10, 1, 0, 1, 0, ALPHABLEND);
  // With every slot from 1 to EFFECT_LAST taken, this particle lands nowhere, not even in slot 0
  // or past the end.
  make_effect(-1, -1, 0, 0, 1, 10, 1, 0, 1, 0, ALPHABLEND);
  EXPECT_EQ(effect_line[EFFECT_LAST + 1], 0);
  EXPECT_EQ(effect_line[0], 0);
  for (int i = 1; i <= EFFECT_LAST; i++) ASSERT_EQ(effect_posx[i], i);
  // Freeing one slot lets the next particle take it.
  effect_line[600] = 0;
  make_effect(-1, -1, 0, 0, 1, 10, 1, 0, 1, 0, ALPHABLEND);
  EXPECT_EQ(effect_posx[600], -1);
}

// Lower slots draw first, so the higher slot covers the lower one.
TEST_F(EffectsTest, DrawnInSlotOrderAndLeavesMaskBlendAtFullAlpha) {
  make_effect(1, 0, 0, 0, 1, 10, 1, 0, 1, 0, ALPHABLEND);
  make_effect(2, 0, 0, 0, 1, 10, 1, 0, 1, 0, LIGHTBLEND);
  SetRotation(33);
  std::vector<pt::DrawCall> draws = run(1);
  ASSERT_EQ(draws.size(), 2u);
  EXPECT_DOUBLE_EQ(draws[0].x, 1);
  EXPECT_DOUBLE_EQ(draws[1].x, 2);
  EXPECT_DOUBLE_EQ(draws[0].rotation, 0);
  // The second pass clears the world first, so the state is reset even when no particle is live.
  for (bool live : {true, false}) {
    SCOPED_TRACE(live);
    if (!live) allocate_world();
    SetBlend(SHADEBLEND);
    SetScale(3, 3);
    SetAlpha(0.2);
    effectsdo();
    ExpectDrawState(pt::CurrentDrawState(),
                    {.blend = MASKBLEND, .alpha = 1, .scaleX = 1, .scaleY = 1, .rotation = 0});
  }
}

}  // namespace
