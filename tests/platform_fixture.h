// Every platform test starts from the platform's start state on a headless
// display: Sink unless it needs pixels.
#pragma once

#include <gtest/gtest.h>

#include "platform/testing.h"

class PlatformTest : public ::testing::Test {
 protected:
  explicit PlatformTest(platform_testing::DisplayMode mode = platform_testing::DisplayMode::Sink)
      : mode_(mode) {}
  void SetUp() override {
    platform_testing::ResetPlatform();
    platform_testing::SetDisplayMode(mode_);
    StartPlatform();
    ASSERT_EQ(Graphics(1024, 768, 32, 60, 0), 1);
  }
  void TearDown() override { platform_testing::ResetPlatform(); }

 private:
  platform_testing::DisplayMode mode_;
};
