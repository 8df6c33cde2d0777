// The precision of a step's sine and cosine terms: the angle is formed in
// double like the rest of the term, in the bullets' muzzle and flight step
// as in the ship update's side angles, and only the sum is stored in single
// precision.
#include <gtest/gtest.h>

#include "support/headless.h"

namespace {

using CourseTest = HeadlessTest;

// At these directions bulrazor - 90 is not a float, so forming it in single
// precision first moves the bullet elsewhere.
TEST_F(CourseTest, TheBulletsCourseIsFormedInDouble) {
  const float directions[] = {0.1f, -0.1f, 1.1f, 7.7f, -20.2f};
  for (float direction : directions) {
    SCOPED_TRACE(testing::Message() << "direction " << direction);
    bulex[0] = 1;
    bulx[0] = 0.25f;
    buly[0] = -0.5f;
    bulrazor[0] = direction;
    bulspeed[0] = 10;
    bultime[0] = 100;
    bulldo();
    const double course = static_cast<double>(direction) - 90;
    const float wantX = static_cast<float>(0.25f + Cos(course) * 10);
    const float wantY = static_cast<float>(-0.5f + Sin(course) * 10);
    const float single = direction - 90;
    ASSERT_TRUE(static_cast<float>(0.25f + Cos(single) * 10) != wantX ||
                static_cast<float>(-0.5f + Sin(single) * 10) != wantY)
        << "the case tells the two readings apart";
    EXPECT_EQ(bulx[0], wantX);
    EXPECT_EQ(buly[0], wantY);
  }
}

// At these headings the heading plus the barrel's 30 degrees is not a
// float, so forming it in single precision first puts the muzzle elsewhere.
TEST_F(CourseTest, TheMuzzleAngleIsFormedInDouble) {
  const struct {
    float heading;
    int barrel;
    float bx, by;
  } cases[] = {{0.1f, 1, 0, 0},       {-0.1f, 2, 0.25f, -0.5f}, {12.345f, 2, 0, 0},
               {-0.7f, 2, 100.3f, 0}, {123.4f, 1, 1000.7f, 0},  {7.7f, 2, -0.5f, 100.3f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "heading " << c.heading << " barrel " << c.barrel);
    shoot(1, c.bx, c.by, c.heading, c.barrel, 1);
    const double offset = c.barrel == 1 ? 30 : -30;
    const double angle = static_cast<double>(c.heading) + offset;
    const float wantX = static_cast<float>(c.bx + 20 * Sin(angle));
    const float wantY = static_cast<float>(c.by - 20 * Cos(angle));
    const float single = c.heading + static_cast<float>(offset);
    ASSERT_TRUE(static_cast<float>(c.bx + 20 * Sin(single)) != wantX ||
                static_cast<float>(c.by - 20 * Cos(single)) != wantY)
        << "the case tells the two readings apart";
    EXPECT_EQ(bulx[399], wantX);
    EXPECT_EQ(buly[399], wantY);
    bulex[399] = 0;
  }
}

}  // namespace
