/*
 * Implements the HeadlessTest fixture. Each test opens its display through reopen, which resets
 * the platform, opens a 1024x768 display, allocates the world and turns recording on. TearDown
 * resets the platform again. The helpers write straight into world slots and gun tables, and calls
 * and DrawsOf filter the recorded calls, keeping their order.
 */
#include "support/headless.h"

void HeadlessTest::SetUp() { reopen(pt::DisplayMode::Sink); }

void HeadlessTest::TearDown() { pt::ResetPlatform(); }

void HeadlessTest::reopen(pt::DisplayMode mode) {
  // Resetting first lets a test call reopen partway through, so the new mode starts from the
  // platform's start state.
  pt::ResetPlatform();
  pt::SetDisplayMode(mode);
  StartPlatform();
  // ASSERT ends the set-up if the display fails to open, so nothing after it runs without a
  // display.
  ASSERT_EQ(Graphics(1024, 768, 32, 60, 0), 1);
  AutoMidHandle(1);
  allocate_world();
  pt::SetRecording(true);
}

void HeadlessTest::LoadTables() {
  loaddock();
  perem();
}

void HeadlessTest::PlaceFighter(int s, float px, float py, int faction, int engine) {
  exist[s] = 1;
  x[s] = px;
  y[s] = py;
  fraction[s] = faction;
  dvig[s] = engine;
  puska[s] = 1;
  life[s] = 100;
}

void HeadlessTest::SetGunOne() {
  Bulletspeed[1] = 8;
  Bulletusk[1] = -0.03f;
  Bullettime[1] = 160;
  Bulletkill[1] = 8;
  Bulletrnd[1] = 12;
  bulletrand[1] = 3;
}

std::vector<pt::DrawCall> HeadlessTest::calls(pt::DrawOp op) const {
  std::vector<pt::DrawCall> out;
  for (const pt::DrawCall& c : pt::RecordedCalls())
    if (c.op == op) out.push_back(c);
  return out;
}

std::vector<pt::DrawCall> HeadlessTest::DrawsOf(ObjectHandle image) const {
  std::vector<pt::DrawCall> out;
  for (const pt::DrawCall& c : pt::RecordedCalls())
    if (c.op == pt::DrawOp::Image && c.handle == image) out.push_back(c);
  return out;
}
