// A clean world on a headless display, for tests of the game's procedures.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "game/game.h"
#include "platform/testing.h"

namespace pt = platform_testing;

// Starts every test from the platform's start state (handles from 1, the
// random generator at its fixed start, no input) and a freshly allocated
// world, on a display that draws nothing. Recording is on.
class HeadlessTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Opens the display in the given mode instead (e.g. Offscreen for pixels).
  void reopen(pt::DisplayMode mode);

  // Loads the dock-screen assets and runs perem, as start-up does.
  void LoadTables();

  // A live ship at (px, py) of the given faction and engine, with gun 1 and
  // 100 life; every other field of the slot is left as it is. Faction and
  // engine 0 are a cleared slot's own values.
  static void PlaceFighter(int s, float px, float py, int faction = 0, int engine = 0);

  // Gun 1's flight and damage as the game's table has them; its picture,
  // sound and animation are left to the test.
  static void SetGunOne();

  // The recorded calls of one kind, in order.
  std::vector<pt::DrawCall> calls(pt::DrawOp op) const;
  // The recorded image draws of one image handle, in order.
  std::vector<pt::DrawCall> DrawsOf(ObjectHandle image) const;
};
