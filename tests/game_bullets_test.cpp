#include <cmath>

#include "support/census.h"
#include "support/draw_state.h"
#include "support/headless.h"
#include "support/test_images.h"

namespace {

class BulletsTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    picture = MakeStripImage(8, 4);
    // Gun 1 as the game has it; the tests change single fields where needed.
    SetGunOne();
    Bulletim[1] = picture;
    bulletanim[1] = 1;
    bulletskvoz[1] = 0;
    animatekadrov[1] = 8;
  }

  // A gun-1 bullet in a chosen slot, standing still unless given a speed.
  void place(int slot, float bx, float by, float direction, float speedNow, int damage,
             int shooter = 0) {
    bulex[slot] = 1;
    bulx[slot] = bx;
    buly[slot] = by;
    bulrazor[slot] = direction;
    bulspeed[slot] = speedNow;
    bultip[slot] = 1;
    bultime[slot] = 100;
    bulkadr[slot] = 0;
    bulpusk[slot] = shooter;
    bulatach[slot] = damage;
  }

  void Ship(int slot, float sx, float sy, float startLife = 100) {
    PlaceFighter(slot, sx, sy);
    life[slot] = startLife;
  }

  // Slot 0 counted as well: a full pool drops an animation there, and a
  // hit's animation counts wherever it lands.
  static int LiveAnimations() { return Count().animations + animexist[0]; }

  ObjectHandle picture = 0;
};

TEST_F(BulletsTest, TakesTheHighestFreeSlot) {
  shoot(1, 0, 0, 0, 3, 1);
  shoot(1, 0, 0, 0, 3, 1);
  shoot(1, 0, 0, 0, 3, 1);
  EXPECT_EQ(bulex[399] + bulex[398] + bulex[397], 3);
  EXPECT_EQ(bulex[396], 0);
  bulex[398] = 0;
  shoot(1, 0, 0, 0, 3, 7);
  EXPECT_EQ(bulpusk[398], 7);
}

// The bullet in slot 0 vanishes, without its end animation.
TEST_F(BulletsTest, FullPoolReplacesTheBulletInSlotZero) {
  for (int i = 0; i < BULLET_SLOTS; i++) place(i, 5000, 5000, 0, 0, 1, 1);
  shoot(1, 0, 0, 0, 3, 9);
  EXPECT_EQ(bulpusk[0], 9);
  EXPECT_EQ(bultime[0], 160);
  EXPECT_EQ(bulpusk[1], 1);
  EXPECT_EQ(LiveAnimations(), 0);
}

TEST_F(BulletsTest, SpreadIsUniformWithinHalfTheGunsSpreadEitherSide) {
  const struct {
    int spread;
    double fraction;
    double low, high;  // bounds of the direction less the heading
  } cases[] = {
      {2, 0.0, -1, -1},     {2, 0.5, 0, 0}, {2, 0.9999999, 0.999, 0.9999999},
      {3, 0.0, -1.5, -1.5}, {0, 0.7, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.spread << " " << c.fraction);
    bulex[399] = 0;
    bulletrand[1] = c.spread;
    pt::QueueRndFractions({c.fraction, 0});
    shoot(1, 0, 0, 0, 3, 1);
    EXPECT_GE(bulrazor[399], c.low - 1e-6);
    EXPECT_LE(bulrazor[399], c.high + 1e-6);
    EXPECT_LT(bulrazor[399], c.spread == 0 ? 1e-9 : c.spread / 2.0);
  }
}

// Damage is Int(base + Rnd(range)): toward zero, so a healing gun reaches
// its base only for a draw of exactly 0.
TEST_F(BulletsTest, DamageIsTruncatedTowardZero) {
  const struct {
    int kill, range;
    double fraction;
    int damage;
  } cases[] = {
      {8, 12, 0.0, 8},     {8, 12, 0.5, 14},      {8, 12, 0.99999, 19},
      {-30, 28, 0.0, -30}, {-30, 28, 0.001, -29}, {-30, 28, 0.99999, -2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kill << " " << c.fraction);
    bulex[399] = 0;
    Bulletkill[1] = c.kill;
    Bulletrnd[1] = c.range;
    pt::QueueRndFractions({0.5, c.fraction});  // spread first, then damage
    shoot(1, 0, 0, 0, 3, 1);
    EXPECT_EQ(bulatach[399], c.damage);
  }
}

// Barrels 1 and 2 sit 30 degrees either side of the nose; all fly parallel.
TEST_F(BulletsTest, MuzzlesOfATwoBarrelShipAndTheirDrawOrder) {
  pt::QueueRndFractions({0.0, 0.99, 0.5, 0.0});
  shoot(1, 0, 0, 0, 1, 1);
  shoot(1, 0, 0, 0, 2, 1);
  EXPECT_EQ(pt::RndDraws(), 4u);
  // The sine and cosine terms are worked out in double and only the sum is
  // rounded: a single-precision cosine term would give -17.320507 here.
  const float muzzleY = static_cast<float>(0 - 20 * Cos(30));
  EXPECT_NEAR(bulx[399], 10, 1e-5);
  EXPECT_EQ(buly[399], muzzleY);
  EXPECT_NEAR(bulx[398], -10, 1e-5);
  EXPECT_EQ(buly[398], muzzleY);
  EXPECT_FLOAT_EQ(bulrazor[399], -1.5f);
  EXPECT_EQ(bulatach[399], 19);
  EXPECT_FLOAT_EQ(bulrazor[398], 0);
  EXPECT_EQ(bulatach[398], 8);
  pt::QueueRndFractions({0.5, 0});
  shoot(1, 100, 50, 90, 3, 1);
  EXPECT_NEAR(bulx[397], 120, 1e-5);
  EXPECT_NEAR(buly[397], 50, 1e-5);
  EXPECT_EQ(ugas, 0);
}

// The flight step uses the speed before this frame's change; the cell
// counter runs 0.2 a step, so cell 0 shows 4 steps first and 5 afterwards.
TEST_F(BulletsTest, FlightAndCells) {
  place(0, 0, 0, 90, 8, 1);
  bultime[0] = 1000;
  bulldo();
  EXPECT_FLOAT_EQ(bulx[0], 8);
  bulldo();
  EXPECT_NEAR(bulx[0], 15.97, 1e-5);
  EXPECT_NEAR(buly[0], 0, 1e-5);
  for (int i = 0; i < 23; i++) bulldo();
  std::vector<pt::DrawCall> draws = DrawsOf(picture);
  ASSERT_EQ(draws.size(), 25u);
  std::vector<int> cells;
  for (const pt::DrawCall& d : draws) cells.push_back(d.frame);
  const std::vector<int> expected = {0, 0, 0, 0, 1, 1, 1, 1, 1, 2, 2, 2, 2,
                                     2, 3, 3, 3, 3, 3, 0, 0, 0, 0, 0, 1};
  EXPECT_EQ(cells, expected);
  EXPECT_DOUBLE_EQ(draws[0].rotation, 0);  // flight direction less 90
  // The same rounding in the flight step: only the sum is single precision.
  place(1, 100.3f, 0, 14, 8, 1);
  bulldo();
  EXPECT_EQ(bulx[1], static_cast<float>(100.3f + Cos(14.0f - 90) * 8));
}

struct SquareCase {
  float dx, dy;
  bool hit;
};

TEST_F(BulletsTest, HitSquareIsStrictlySixtyFourPixelsWide) {
  const SquareCase cases[] = {
      {32, 0, false},       {-32, 0, false},        {0, 32, false}, {0, -32, false},
      {31.9f, 31.9f, true}, {-31.9f, -31.9f, true}, {0, 0, true},   {40, 40, false},
  };
  for (const SquareCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy);
    Ship(5, 1000, 2000);
    place(10, 1000 + c.dx, 2000 + c.dy, 90, 0, 30);
    bulldo();
    EXPECT_EQ(life[5], c.hit ? 70 : 100);
    EXPECT_EQ(bulex[10], c.hit ? 0 : 1);
    bulex[10] = 0;
  }
}

// No faction test and no stop at the first ship; a bullet that does not
// pierce still ends with one animation only.
TEST_F(BulletsTest, OneBulletDamagesEveryShipItsSquareHolds) {
  Ship(3, 0, 0);
  Ship(4, 20, 0);
  Ship(5, 10, 10);  // the shooter's slot is never hit
  Ship(0, 10, 0);   // nor is slot 0
  place(7, 10, 0, 90, 0, 30, 5);
  bulldo();
  EXPECT_EQ(life[3], 70);
  EXPECT_EQ(life[4], 70);
  EXPECT_EQ(life[5], 100);
  EXPECT_EQ(life[0], 100);
  EXPECT_EQ(bulex[7], 0);
  EXPECT_EQ(LiveAnimations(), 1);
  EXPECT_EQ(DrawsOf(picture).size(), 1u);
}

TEST_F(BulletsTest, PiercingBulletHitsInEveryStepInsideTheSquare) {
  bulletskvoz[1] = 1;
  Bulletusk[1] = 0;
  Ship(2, 0, 0);
  place(0, -60.5f, -0.5f, 90, 20, 10);  // then at -40.5, -20.5, -0.5, 19.5, 39.5
  for (int i = 0; i < 5; i++) bulldo();
  EXPECT_EQ(life[2], 70);
  EXPECT_EQ(LiveAnimations(), 3);
  // Hit animations start at the position truncated toward zero.
  EXPECT_EQ(animx[1], -20);
  EXPECT_EQ(animx[2], 0);
  EXPECT_EQ(animx[3], 19);
  EXPECT_EQ(animy[1], 0);
  EXPECT_EQ(animrot[1], 90);
  EXPECT_EQ(bulex[0], 1);
}

// Inside two squares in one step: both are hurt, each with an animation of
// its own (turned by the flight direction cut toward zero), and the bullet
// flies on.
TEST_F(BulletsTest, PiercingBulletInTwoSquaresAtOnceHitsBoth) {
  bulletskvoz[1] = 1;
  Ship(3, 0, 0);
  Ship(4, 30, 10);
  place(7, 15, 5, 60.7f, 0, 30);
  bulldo();
  EXPECT_EQ(life[3], 70);
  EXPECT_EQ(life[4], 70);
  ASSERT_EQ(LiveAnimations(), 2);
  EXPECT_EQ(animrot[1], 60);
  EXPECT_EQ(animrot[2], 60);
  EXPECT_EQ(bulex[7], 1);
}

// The hit test looks where this step's flight took the bullet, not where the
// step began: flying into a square hits at once, flying out of one hits
// nothing.
TEST_F(BulletsTest, TheHitTestLooksWhereTheFlightStepTookTheBullet) {
  const struct {
    const char* what;
    float from;  // flying right at 20 pixels a step
    bool hit;
  } cases[] = {{"flies in to -25", -45, true}, {"flies out to 45", 25, false}};
  for (const auto& c : cases) {
    Ship(2, 0, 0);
    place(4, c.from, 0, 90, 20, 30);
    bulldo();
    EXPECT_EQ(life[2], c.hit ? 70 : 100) << c.what;
    EXPECT_EQ(bulex[4], c.hit ? 0 : 1) << c.what;
  }
}

// The step in which the time runs out still tests for hits, here on a
// bullet that flies into the square in that step. A piercing one starts its
// hit animation and then its end animation.
TEST_F(BulletsTest, ABulletWhoseTimeRunsOutInsideASquareStillHits) {
  for (int piercing : {0, 1}) {
    SCOPED_TRACE(piercing ? "piercing" : "not piercing");
    for (int a = 0; a < ANIM_SLOTS; a++) animexist[a] = 0;
    bulletskvoz[1] = piercing;
    Ship(2, 0, 0);
    place(4, -45, 0, 90, 20, 30);
    bultime[4] = 1;
    bulldo();
    EXPECT_EQ(life[2], 70);
    EXPECT_EQ(bulex[4], 0);
    EXPECT_EQ(LiveAnimations(), 1 + piercing);
  }
}

// Slot by slot upwards: the lower slot is drawn first and ends first.
// Standing still, a bullet ends where it was drawn.
TEST_F(BulletsTest, BulletsStepInSlotOrder) {
  Bulletusk[1] = 0;  // they stand still, also in their last step
  place(9, 900, 0, -30.7f, 0, 1);
  place(5, 500, 0, -30.7f, 0, 1);
  bultime[5] = bultime[9] = 1;
  bulldo();
  const std::vector<pt::DrawCall> draws = DrawsOf(picture);
  ASSERT_EQ(draws.size(), 2u);
  EXPECT_EQ(draws[0].x, 500);
  EXPECT_EQ(draws[1].x, 900);
  EXPECT_EQ(animx[1], 500);
  EXPECT_EQ(animx[2], 900);
  EXPECT_EQ(animrot[1], -30) << "cut toward zero";
}

TEST_F(BulletsTest, NegativeDamageHealsWithoutLimit) {
  Ship(2, 0, 0, 4000);
  for (int i = 0; i < 3; i++) {
    place(i, 0, 0, 0, 0, -25);
    bulldo();
  }
  EXPECT_EQ(life[2], 4075);
}

// Life T means T steps, each drawn; the end animation lies one flight step
// beyond the last drawn position.
TEST_F(BulletsTest, BulletOfLife160IsDrawnIn160Steps) {
  globaly = 100;
  pt::QueueRndFractions({0.5, 0});
  shoot(1, 0, 0, 90, 3, 1);
  for (int i = 0; i < 159; i++) bulldo();
  EXPECT_EQ(bulex[399], 1);
  bulldo();
  EXPECT_EQ(bulex[399], 0);
  for (int i = 0; i < 10; i++) bulldo();
  std::vector<pt::DrawCall> draws = DrawsOf(picture);
  ASSERT_EQ(draws.size(), 160u);
  double lastX = draws.back().x;
  float speedLeft = 8;
  for (int i = 0; i < 160; i++) speedLeft += -0.03f;
  ASSERT_EQ(LiveAnimations(), 1);
  EXPECT_EQ(animx[1], static_cast<int>(lastX + speedLeft));
  EXPECT_GT(animx[1], static_cast<int>(lastX));
  EXPECT_EQ(animy[1], 0);
  EXPECT_EQ(animrot[1], 90);
  EXPECT_EQ(animnum[1], 1);
}

// Bullets draw with the blend and alpha the ship update left.
TEST_F(BulletsTest, DrawsWithTheStateItFindsAndLeavesScaleAndRotation) {
  place(0, 0, 0, 30, 0, 1);
  SetBlend(ALPHABLEND);
  SetAlpha(0.4);
  SetScale(3, 3);
  bulldo();
  std::vector<pt::DrawCall> draws = DrawsOf(picture);
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_EQ(draws[0].blend, ALPHABLEND);
  EXPECT_DOUBLE_EQ(draws[0].alpha, 0.4);
  EXPECT_DOUBLE_EQ(draws[0].scaleX, 1);
  EXPECT_DOUBLE_EQ(draws[0].rotation, -60);
  ExpectDrawState(pt::CurrentDrawState(),
                  {.blend = ALPHABLEND, .alpha = 0.4, .scaleX = 1, .rotation = 0});
}

}  // namespace
