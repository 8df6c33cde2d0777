// The precision of a step's sine and cosine terms: the angle is formed in
// double like the rest of the term, in the bullets' flight step as in the
// ship update's side angles, and only the sum is stored in single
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

}  // namespace
