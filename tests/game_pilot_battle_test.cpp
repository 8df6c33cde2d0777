// The computer pilot in a small battle: one turret of each aiming mode
// against one slow enemy, run through the ship update and the bullets as the
// frame loop runs them. A pilot that turns the wrong way, or not at all,
// never fires at it, let alone hits it.
#include "support/headless.h"

namespace {

class PilotBattleTest : public HeadlessTest {
 protected:
  // Frames until the pilot's first hit on the target, or 0 within `limit`.
  // The target is a base of the other side: it has no barrels, so every
  // point of damage it takes comes from the pilot. The test moves it along
  // slowly, keeping its velocity so that the pilot can lead it.
  int FramesToFirstHit(int aimingMode, int limit) {
    allocate_world();
    LoadTables();
    makeship(2, 6, 270, 0, 0, 1, 1, 0, 0);  // a faction-1 turret with gun 1
    inter3[2] = aimingMode;
    makeship(3, 8, 800, 600, 250, 2, 0, 0, 0);
    const float startLife = life[3];
    for (int frame = 1; frame <= limit; frame++) {
      xsm[3] = 0.3f;
      ysm[3] = -0.2f;
      shipsdo();
      bulldo();
      if (life[3] < startLife) return frame;
    }
    return 0;
  }
};

TEST_F(PilotBattleTest, EachAimingModeHitsASlowTargetWithinAFewHundredFrames) {
  for (int mode : {0, 1, 2}) {
    // About 300 frames: the search, the turn of some 70 degrees, the
    // swinging across the line and the flight of the shots.
    EXPECT_GT(FramesToFirstHit(mode, 600), 0) << "aiming mode " << mode << " never hit";
  }
}

}  // namespace
