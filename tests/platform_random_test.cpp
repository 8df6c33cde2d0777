// The random generator and degree trigonometry.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/testing.h"

namespace pt = platform_testing;

namespace {

// Each reset puts the generator back in one fixed state, so the five draws repeat exactly.
// RndDraws counts only since the last reset, so it reads 5 here and not 10.
TEST(PlatformRandom, StartsFromTheSameStateAfterEveryReset) {
  pt::ResetPlatform();
  std::vector<double> first;
  for (int i = 0; i < 5; ++i) first.push_back(Rnd(100));
  pt::ResetPlatform();
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Rnd(100), first[i]);
  EXPECT_EQ(pt::RndDraws(), 5u);
}

// At 100000 draws over ten buckets each bucket expects 10000. One standard deviation is about 95,
// so 600 leaves a wide margin. The two asserts keep r in [0, 10) before it is used as an index
// into counts.
TEST(PlatformRandom, StaysBelowNAndCoversTheRange) {
  pt::ResetPlatform();
  int counts[10] = {};
  for (int i = 0; i < 100000; ++i) {
    const double r = Rnd(10);
    ASSERT_GE(r, 0.0);
    ASSERT_LT(r, 10.0);
    ++counts[static_cast<int>(r)];
  }
  for (int c : counts) EXPECT_NEAR(c, 10000, 600);
}

TEST(PlatformRandom, AFractionJustBelowOneNeverReachesN) {
  pt::ResetPlatform();
  // The largest double below one is the hardest case for the upper bound. Each n, whether small,
  // huge or fractional, must still give a result strictly below n.
  const double almostOne = std::nextafter(1.0, 0.0);
  for (double n : {3.0, 7.0, 1e9, 0.1, 2999.0}) {
    pt::QueueRndFractions({almostOne});
    EXPECT_LT(Rnd(n), n) << n;
  }
}

TEST(PlatformRandom, QueuedFractionsComeFirstThenTheGeneratorResumes) {
  pt::ResetPlatform();
  const double a = Rnd(1), b = Rnd(1);
  pt::ResetPlatform();
  pt::QueueRndFractions({0.25, 0.5});
  // Each queued fraction is scaled by n: 0.25 * 8 gives 2 and 0.5 * 8 gives 4.
  EXPECT_EQ(Rnd(8), 2.0);
  EXPECT_EQ(Rnd(8), 4.0);
  EXPECT_EQ(Rnd(1), a) << "queued fractions do not advance the generator";
  EXPECT_EQ(Rnd(1), b);
  // Queued fractions count as draws even though they do not advance the generator, so two queued
  // draws plus two generated ones make 4.
  EXPECT_EQ(pt::RndDraws(), 4u);
}

TEST(PlatformTrig, WorksInDegrees) {
  EXPECT_NEAR(Sin(90), 1.0, 1e-12);
  EXPECT_NEAR(Sin(-30), -0.5, 1e-12);
  EXPECT_NEAR(Cos(60), 0.5, 1e-12);
  EXPECT_NEAR(Cos(180), -1.0, 1e-12);
  EXPECT_NEAR(ATan2(1, 1), 45.0, 1e-12);
  // ATan2 takes y first, so (1, -1) lies in the second quadrant at 135 degrees, and (0, -1) gives
  // 180 rather than -180.
  EXPECT_NEAR(ATan2(1, -1), 135.0, 1e-12);
  EXPECT_NEAR(ATan2(-1, 0), -90.0, 1e-12);
  EXPECT_NEAR(ATan2(0, -1), 180.0, 1e-12);
  EXPECT_EQ(Sqr(16), 4.0);
}

TEST(PlatformTrig, ATan2OfTheOriginIsZero) {
  // std::atan2 of a signed-zero origin can give plus or minus pi, but here every origin gives
  // zero; EXPECT_EQ counts -0.0 as equal to 0.0.
  EXPECT_EQ(ATan2(0, 0), 0.0);
  EXPECT_EQ(ATan2(-0.0, -0.0), 0.0);
  EXPECT_EQ(ATan2(0.0, -0.0), 0.0);
}

}  // namespace
