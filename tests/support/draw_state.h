// Checks of the drawing state a procedure leaves, or that a draw was made in.
#pragma once

#include <gtest/gtest.h>

#include <optional>

#include "platform/testing.h"

// The fields a test cares about; a field left empty is not checked, since
// many procedures promise to leave some of the state as they found it.
struct DrawExpect {
  std::optional<int> blend = {};
  std::optional<double> alpha = {};
  std::optional<double> scaleX = {}, scaleY = {};
  std::optional<double> rotation = {};
  std::optional<int> red = {}, green = {}, blue = {};
};

// Works on platform_testing::DrawState and on a recorded DrawCall alike.
// Compared exactly: every value here is set, never computed.
template <typename State>
void ExpectDrawState(const State& s, const DrawExpect& want) {
  if (want.blend) {
    EXPECT_EQ(s.blend, *want.blend);
  }
  if (want.alpha) {
    EXPECT_EQ(s.alpha, *want.alpha);
  }
  if (want.scaleX) {
    EXPECT_EQ(s.scaleX, *want.scaleX);
  }
  if (want.scaleY) {
    EXPECT_EQ(s.scaleY, *want.scaleY);
  }
  if (want.rotation) {
    EXPECT_EQ(s.rotation, *want.rotation);
  }
  if (want.red) {
    EXPECT_EQ(s.red, *want.red);
  }
  if (want.green) {
    EXPECT_EQ(s.green, *want.green);
  }
  if (want.blue) {
    EXPECT_EQ(s.blue, *want.blue);
  }
}

// The state the game holds between its drawing steps: given blend and
// alpha, unit scale, no rotation, white.
inline DrawExpect Settled(int blend, double alpha) {
  return {.blend = blend,
          .alpha = alpha,
          .scaleX = 1,
          .scaleY = 1,
          .rotation = 0,
          .red = 255,
          .green = 255,
          .blue = 255};
}
