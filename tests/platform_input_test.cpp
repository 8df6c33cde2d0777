// Polled input over injected events.
#include <gtest/gtest.h>

#include "platform/testing.h"
#include "platform_fixture.h"

namespace pt = platform_testing;

namespace {

// Key and mouse state are driven here by injected events instead of a device.
class PlatformInputTest : public PlatformTest {
 protected:
  // One press and one release, which counts as one hit.
  static void Tap(int key) {
    pt::InjectKeyDown(key);
    pt::InjectKeyUp(key);
  }
};

TEST_F(PlatformInputTest, KeyHitCountsPressesMadeBeforeItIsAskedThenResets) {
  Tap(KEY_RETURN);
  // Hits pile up across Flip calls until they are read: 1 + 2 = 3.
  Flip(-1);
  Tap(KEY_RETURN);
  Tap(KEY_RETURN);
  Flip(-1);
  EXPECT_EQ(KeyHit(KEY_RETURN), 3);
  EXPECT_EQ(KeyHit(KEY_RETURN), 0);
  EXPECT_EQ(KeyHit(KEY_ESCAPE), 0) << "keys count apart";
}

TEST_F(PlatformInputTest, AHeldKeyCountsOnceAndRepeatsAreNotPresses) {
  pt::InjectKeyDown(KEY_W);
  pt::InjectKeyDown(KEY_W);  // what auto-repeat would send
  EXPECT_EQ(KeyDown(KEY_W), 1);
  // The second key-down adds no second hit.
  EXPECT_EQ(KeyHit(KEY_W), 1);
  Flip(-1);
  EXPECT_EQ(KeyDown(KEY_W), 1) << "held across frames";
  pt::InjectKeyUp(KEY_W);
  EXPECT_EQ(KeyDown(KEY_W), 0);
  EXPECT_EQ(KeyHit(KEY_W), 0);
}

TEST_F(PlatformInputTest, MouseButtonsCountAndHoldLikeKeys) {
  pt::InjectMouseMove(300, 200);
  pt::InjectMouseDown(MOUSE_LEFT);
  EXPECT_EQ(MouseDown(MOUSE_LEFT), 1);
  pt::InjectMouseUp(MOUSE_LEFT);
  pt::InjectMouseDown(MOUSE_LEFT);
  pt::InjectMouseUp(MOUSE_LEFT);
  // Two clicks give MouseHit 2, while MouseDown follows only the last event, a release.
  EXPECT_EQ(MouseDown(MOUSE_LEFT), 0);
  EXPECT_EQ(MouseHit(MOUSE_LEFT), 2);
  EXPECT_EQ(MouseHit(MOUSE_LEFT), 0);
  EXPECT_EQ(MouseX(), 300);
  EXPECT_EQ(MouseY(), 200);
}

TEST_F(PlatformInputTest, SuspendClearsCountsAndHeldStates) {
  pt::InjectKeyDown(KEY_A);
  Tap(KEY_TAB);
  pt::InjectMouseDown(MOUSE_LEFT);
  // The suspend also clears the hit still pending from the tap of KEY_TAB.
  pt::InjectSuspend();
  EXPECT_EQ(KeyDown(KEY_A), 0);
  EXPECT_EQ(KeyHit(KEY_A), 0);
  EXPECT_EQ(KeyHit(KEY_TAB), 0);
  EXPECT_EQ(MouseDown(MOUSE_LEFT), 0);
  EXPECT_EQ(MouseHit(MOUSE_LEFT), 0);
  pt::InjectKeyDown(KEY_A);
  EXPECT_EQ(KeyHit(KEY_A), 1) << "a key held through the suspend counts again when pressed";
}

TEST_F(PlatformInputTest, OutOfRangeCodesAreIgnored) {
  // Codes -1, 256 and 100000 are dropped for keyboard and mouse alike, and queries with them
  // return 0.
  for (int code : {-1, 256, 100000}) {
    pt::InjectKeyDown(code);
    pt::InjectMouseDown(code);
    EXPECT_EQ(KeyHit(code), 0);
    EXPECT_EQ(KeyDown(code), 0);
    EXPECT_EQ(MouseHit(code), 0);
    EXPECT_EQ(MouseDown(code), 0);
  }
}

}  // namespace
