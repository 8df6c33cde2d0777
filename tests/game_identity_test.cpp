// The world step's fast paths (the ship index for the pilots' search and the
// bullets' hit test, the particles' free-slot hint) against the plain scans:
// the same battle played both ways must go exactly alike, frame by frame, in
// every byte of the world, in every draw call and in the number of random
// draws.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/fastpaths.h"
#include "game/game.h"
#include "platform/testing.h"
#include "support/battle_worlds.h"
#include "support/world_hash.h"

namespace {

namespace pt = platform_testing;

constexpr int kLeaveX = 648, kLeaveY = 716;  // the dock screen's leave button

void Press(int key) {
  pt::InjectKeyDown(key);
  pt::InjectKeyUp(key);
}

// A player who flies about firing in bursts, now and then coasts to rest
// and asks to dock, and clicks the way out of the dock screen. Everything
// follows from the frame number and the world, so two runs that are alike so
// far get the same input.
class Player {
 public:
  // Input given at the end of frame f is seen from frame f + 1 on.
  void Steer(int f) {
    if (inbild[1] == 1) return LeaveDock(f);
    const int phase = f % 3000;
    const bool flying = phase < 2000;
    const double radius = 150 + 100 * std::sin(f * 0.031);
    pt::InjectMouseMove(static_cast<int>(512 + radius * std::sin(f * 0.07)),
                        static_cast<int>(384 - radius * std::cos(f * 0.07)));
    Hold(KEY_W, flying && f % 400 < 260, w_);
    Hold(KEY_S, flying && f % 900 >= 800, s_);
    Hold(KEY_A, flying && f % 700 >= 100 && f % 700 < 160, a_);
    Hold(KEY_D, flying && f % 700 >= 400 && f % 700 < 470, d_);
    Hold(KEY_TAB, phase >= 2600 && phase < 2700, tab_);  // one request, granted at rest
    const bool fire = flying && f % 150 < 90;
    if (fire != firing_) fire ? pt::InjectMouseDown(MOUSE_LEFT) : pt::InjectMouseUp(MOUSE_LEFT);
    firing_ = fire;
  }

 private:
  static void Hold(int key, bool down, bool& held) {
    if (down == held) return;
    down ? pt::InjectKeyDown(key) : pt::InjectKeyUp(key);
    held = down;
  }

  void LeaveDock(int f) {
    Hold(KEY_TAB, false, tab_);
    pt::InjectMouseMove(kLeaveX, kLeaveY);
    if (f % 4 == 0) {
      pt::InjectMouseDown(MOUSE_LEFT);
      pt::InjectMouseUp(MOUSE_LEFT);
      firing_ = false;
    }
  }

  bool w_ = false, s_ = false, a_ = false, d_ = false, tab_ = false, firing_ = false;
};

// The whole program from the title on, headless, for the given battle
// frames; one print per battle frame.
std::vector<FramePrint> PlayFromTheStart(bool plainScans, int frames) {
  set_reference_scans(plainScans);
  pt::ResetPlatform();
  pt::SetDisplayMode(pt::DisplayMode::Sink);
  pt::SetRecording(true);
  std::vector<FramePrint> prints;
  prints.reserve(frames);
  Player player;
  // Seen by the title's first frame: Flip 0 is the black frame after the
  // title and battle frame f is Flip f.
  Press(KEY_RETURN);
  pt::SetFlipHook([&](int flip) {
    // Flip 0 comes before the world is allocated; it holds what the last
    // run left.
    if (flip == 0) return pt::ClearRecord();
    prints.push_back(TakeFramePrint());
    if (flip >= frames)
      Press(KEY_ESCAPE);
    else if (flip > 0)
      player.Steer(flip);
  });
  const int status = voidgate_main();
  pt::SetFlipHook(nullptr);
  pt::ResetPlatform();
  set_reference_scans(false);
  EXPECT_EQ(status, 0);
  return prints;
}

// A full-pools battle built as world_bench builds it (the build plays 120
// frames of its own), then the given frames of the battle loop.
std::vector<FramePrint> PlayFullPools(bool plainScans, int spacing, int frames) {
  set_reference_scans(plainScans);
  const battle_worlds::Loaded l = battle_worlds::Start(pt::DisplayMode::Sink);
  battle_worlds::FullPools(spacing);
  pt::SetRecording(true);
  std::vector<FramePrint> prints;
  prints.push_back(TakeFramePrint());
  for (int f = 0; f < frames; f++) {
    battleframe(l.space, l.space2, l.pric);
    prints.push_back(TakeFramePrint());
  }
  pt::ResetPlatform();
  set_reference_scans(false);
  return prints;
}

TEST(IdentityTest, AGameFromTheStartGoesAlikeWithThePlainScans) {
  constexpr int kFrames = 20000;
  const std::vector<FramePrint> fast = PlayFromTheStart(false, kFrames);
  const std::vector<FramePrint> plain = PlayFromTheStart(true, kFrames);
  ASSERT_EQ(fast.size(), static_cast<size_t>(kFrames));
  EXPECT_EQ(FirstDifference(fast, plain), "");
}

// Side by side on an 80-pixel grid: every pilot finds its enemy in the next
// cells, many at exactly equal distances, and bullets cross crowded cells.
TEST(IdentityTest, ACrowdedBattleGoesAlikeWithThePlainScans) {
  const std::vector<FramePrint> fast = PlayFullPools(false, 80, 300);
  const std::vector<FramePrint> plain = PlayFullPools(true, 80, 300);
  EXPECT_EQ(FirstDifference(fast, plain), "");
}

// 700 pixels apart the battle spans 38,000 pixels, more than the index's
// cells before they wrap: ships far apart share cells, and pilots search
// through many rings.
TEST(IdentityTest, AScatteredBattleGoesAlikeWithThePlainScans) {
  const std::vector<FramePrint> fast = PlayFullPools(false, 700, 300);
  const std::vector<FramePrint> plain = PlayFullPools(true, 700, 300);
  EXPECT_EQ(FirstDifference(fast, plain), "");
}

}  // namespace
