// The battle's frame loop: order of a frame, the drawing state at each of its
// points, the camera, the far layers, the followed ship and the read-outs.
#include <algorithm>
#include <set>
#include <string>

#include "game_asset_folder.h"
#include "game_script.h"
#include "support/draw_state.h"
#include "support/headless.h"

namespace {

using game_script::BattleFlip;
using game_script::Script;

std::vector<pt::DrawCall> FrameCalls(int flip) {
  std::vector<pt::DrawCall> out;
  for (const pt::DrawCall& c : pt::RecordedCalls())
    if (c.flipCount == flip) out.push_back(c);
  return out;
}

// The last two texts of a frame: the read-outs (the dock screen draws
// texts of its own before them).
std::vector<std::string> ReadoutTexts(const std::vector<pt::DrawCall>& calls) {
  std::vector<std::string> out;
  for (const pt::DrawCall& c : calls)
    if (c.op == pt::DrawOp::Text) out.push_back(c.text);
  if (out.size() > 2) out.erase(out.begin(), out.end() - 2);
  return out;
}

void ExpectState(const pt::DrawCall& c, int blend, double alpha, const char* point) {
  SCOPED_TRACE(point);
  ExpectDrawState(c, Settled(blend, alpha));
}

// ---- Whole frames of the real program ----

class FrameLoopTest : public HeadlessTest {
 protected:
  game_assets::Folder folder;
};

// The start and the end of a battle frame are the frame loop's own: clear,
// the three far layers, the two star layers ... cursor, read-outs, flip.
TEST_F(FrameLoopTest, FirstBattleFrameFromStartToFlip) {
  const int enter = 50;  // Enter seen in title frame 50
  float lastTitleAlpha = 0;
  for (int k = 1; k <= enter - 2; k++) lastTitleAlpha = lastTitleAlpha + 0.005f;
  pt::InjectMouseMove(300, 200);
  Script s;
  s.PressAt(enter - 2, KEY_RETURN).PressAt(BattleFlip(enter, 2), KEY_ESCAPE);
  ASSERT_EQ(s.run(), 0);

  const std::vector<pt::DrawCall> f = FrameCalls(BattleFlip(enter, 1));
  ASSERT_GE(f.size(), 9u);
  EXPECT_EQ(f.front().op, pt::DrawOp::Cls);
  // The player's ship, slot 1, starts at (-200, 300) and is at rest.
  const float gx = 712, gy = 84;
  for (int n = 1; n <= 3; n++) {
    const pt::DrawCall& layer = f[n];
    EXPECT_EQ(layer.op, pt::DrawOp::Image);
    EXPECT_EQ(layer.handle, downspace[n]);
    EXPECT_EQ(layer.x, (downspacex[n] + gx) / downspacedal[n]);
    EXPECT_EQ(layer.y, (downspacey[n] + gy) / downspacedal[n]);
    ExpectState(layer, ALPHABLEND, lastTitleAlpha, "far layer, first frame: the title's alpha");
  }
  // The star pictures and the cursor are loaded last, after every table.
  const int space = bulletsound[9] + 1;
  for (int n = 0; n < 2; n++) {
    const pt::DrawCall& tile = f[4 + n];
    EXPECT_EQ(tile.op, pt::DrawOp::Tile);
    EXPECT_EQ(tile.handle, space + n);
    EXPECT_FLOAT_EQ(tile.x, gx / (n ? 3 : 8));
    EXPECT_FLOAT_EQ(tile.y, gy / (n ? 3 : 8));
    ExpectState(tile, ALPHABLEND, lastTitleAlpha, "star layer");
  }
  const size_t end = f.size();
  const pt::DrawCall& cursor = f[end - 4];
  EXPECT_EQ(cursor.op, pt::DrawOp::Image);
  EXPECT_EQ(cursor.handle, space + 2);
  EXPECT_EQ(cursor.x, 300);
  EXPECT_EQ(cursor.y, 200);
  ExpectState(cursor, ALPHABLEND, 0.6f, "cursor");
  EXPECT_EQ(f[end - 3].text, "Speed: 0");
  EXPECT_EQ(f[end - 2].text, "Life: 276");
  for (size_t i : {end - 3, end - 2}) {
    EXPECT_EQ(f[i].x, 5);
    ExpectState(f[i], ALPHABLEND, 1, "read-outs");
  }
  EXPECT_EQ(f[end - 3].y, 10);
  EXPECT_EQ(f[end - 2].y, 25);
  EXPECT_EQ(f.back().op, pt::DrawOp::Flip);

  // Every later frame starts from what the read-outs left.
  const std::vector<pt::DrawCall> f2 = FrameCalls(BattleFlip(enter, 2));
  ASSERT_GE(f2.size(), 4u);
  ExpectState(f2[1], ALPHABLEND, 1, "far layer, second frame");
}

// Within the world step each area draws after the one before it: ships,
// bullets, particles, animations, radar.
TEST_F(FrameLoopTest, WorldStepDrawsInItsOrder) {
  std::set<int> ships, bullets, effects, anims, radar;
  Script s;
  s.PressAt(0, KEY_RETURN);
  // The player holds fire and thrust, so that bullets, exhaust and, when
  // the bullets run out of time, explosions are all in the air.
  s.at(BattleFlip(2, 1), [&] {
    pt::InjectKeyDown(KEY_W);
    pt::InjectMouseDown(MOUSE_LEFT);
    for (int t = 1; t <= 9; t++) ships.insert({shipim[t], botom[t]});
    for (int g = 1; g <= 9; g++) bullets.insert(Bulletim[g]);
    for (int n = 1; n <= 4; n++) effects.insert(HandleFromObject(t_fire[n]));
    for (int n = 1; n <= 7; n++) anims.insert(animate[n]);
    radar.insert({radars[1], pag[1], pag[2], pag[3]});
    ships.erase(0);
  });
  s.PressAt(BattleFlip(2, 400), KEY_ESCAPE);
  ASSERT_EQ(s.run(), 0);

  const std::vector<std::set<int>*> order = {&ships, &bullets, &effects, &anims, &radar};
  int checked = 0;
  for (int j = 2; j <= 400; j++) {
    std::vector<int> area;  // area of each world-step draw, in drawing order
    for (const pt::DrawCall& c : FrameCalls(BattleFlip(2, j)))
      for (size_t a = 0; a < order.size(); a++)
        if (c.op == pt::DrawOp::Image && order[a]->count(c.handle)) area.push_back(int(a));
    std::set<int> seen(area.begin(), area.end());
    if (seen.size() < order.size()) continue;
    ASSERT_TRUE(std::is_sorted(area.begin(), area.end())) << "battle frame " << j;
    checked++;
  }
  EXPECT_GT(checked, 0) << "no frame drew all five areas";
}

// While slot 1 is docked the world stands still and the dock screen is drawn
// instead; Escape still ends the program.
TEST_F(FrameLoopTest, DockedFramesRunTheDockScreenOnly) {
  std::vector<float> shipX;
  Script s;
  s.PressAt(0, KEY_RETURN);
  s.at(BattleFlip(2, 3), [&] {
    inbild[1] = 1;
    shipX.assign(x, x + SHIP_SLOTS);
  });
  s.PressAt(BattleFlip(2, 8), KEY_ESCAPE);
  ASSERT_EQ(s.run(), 0);

  EXPECT_EQ(pt::FlipCount(), BattleFlip(2, 8) + 1);
  EXPECT_TRUE(std::equal(shipX.begin(), shipX.end(), x)) << "a ship moved while docked";
  for (int j = 4; j <= 8; j++) {
    SCOPED_TRACE(j);
    const std::vector<pt::DrawCall> f = FrameCalls(BattleFlip(2, j));
    bool panel = false;
    for (size_t i = 6; i + 4 < f.size(); i++) {
      EXPECT_NE(f[i].handle, shipim[1]);
      EXPECT_NE(f[i].handle, radars[1]);
      panel = panel || f[i].handle == GFXpan1;
    }
    EXPECT_TRUE(panel);
    EXPECT_EQ(ReadoutTexts(f), (std::vector<std::string>{"Speed: 0", "Life: 276"}));
  }
}

// ---- One frame at a time, on a world built by hand ----
//
// A docked slot 1 keeps the world step out of these frames, so that only
// the frame loop's own rules act on the ships.

class FollowTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    inbild[1] = 1;
  }
  static void Ship(int slot, int engine, float px = 0, float py = 0) {
    PlaceFighter(slot, px, py, 0, engine);
  }
  static void Frame() { battleframe(0, 0, 0); }
  std::vector<std::string> Readouts() { return ReadoutTexts(FrameCalls(pt::FlipCount() - 1)); }
};

TEST_F(FollowTest, SlotOneIsFollowedWheneverItHoldsAShip) {
  Ship(1, 1, 10, 20);
  Ship(7, 2, 70, 80);
  control = 7;
  Frame();
  EXPECT_EQ(control, 1);
  // The camera of that frame was still on the ship chosen before it.
  EXPECT_EQ(globalx, 512 - 70);
  EXPECT_EQ(globaly, 384 - 80);
  Frame();
  EXPECT_EQ(globalx, 512 - 10);
  EXPECT_EQ(globaly, 384 - 20);
}

TEST_F(FollowTest, ALiveFollowedShipIsKept) {
  Ship(3, 1);
  Ship(7, 2);
  control = 7;
  Frame();
  EXPECT_EQ(control, 7);
}

TEST_F(FollowTest, AfterTheFollowedShipIsGoneTheLowestMobileShipIsFollowed) {
  Ship(2, 1, 200, 0);
  Ship(4, 0);  // a turret is never chosen
  Ship(5, 1);
  control = 9;  // its ship was removed
  Frame();
  EXPECT_EQ(control, 2);
  // A ship that appears below it later does not take over; slot 1 does.
  Ship(3, 1);
  Frame();
  EXPECT_EQ(control, 2);
  EXPECT_EQ(globalx, 512 - 200);
  Ship(1, 1, 100, 0);
  Frame();
  EXPECT_EQ(control, 1);
  EXPECT_EQ(globalx, 512 - 200);
  Frame();
  EXPECT_EQ(globalx, 512 - 100);
}

TEST_F(FollowTest, AMobileShipInSlotZeroIsFoundFirst) {
  Ship(0, 1, 40, 50);
  Ship(5, 1);
  Ship(7, 1);  // found only by a search that began at slot 1
  control = 5;
  exist[5] = 0;
  Frame();
  EXPECT_EQ(control, 0);
  Frame();
  EXPECT_EQ(globalx, 512 - 40);
  EXPECT_EQ(globaly, 384 - 50);
}

TEST_F(FollowTest, WithOnlyTurretsAndABaseTheCameraRestsOnTheOrigin) {
  Ship(6, 0, 500, 500);
  Ship(10, 0, -500, 0);
  control = 1;
  Frame();
  EXPECT_EQ(control, 0);
  EXPECT_EQ(Readouts(), (std::vector<std::string>{"Speed: 0", "Life: 0"}));
  Frame();
  EXPECT_EQ(globalx, 512);
  EXPECT_EQ(globaly, 384);
  EXPECT_EQ(control, 0);  // searched again every frame, still nothing
}

TEST_F(FollowTest, ReadOuts) {
  struct Case {
    float xsm, ysm, life;
    const char* speed;
    const char* lifeText;
  };
  const Case cases[] = {
      {3, 4, 276, "Speed: 165", "Life: 276"},
      {-3, -4, 0.5f, "Speed: 165", "Life: 0"},
      {0.1f, 0, -3.7f, "Speed: 3", "Life: -3"},  // truncated toward zero
      {0, 0, -41, "Speed: 0", "Life: -41"},
  };
  Ship(1, 1);
  for (const Case& c : cases) {
    xsm[1] = c.xsm;
    ysm[1] = c.ysm;
    life[1] = c.life;
    Frame();
    EXPECT_EQ(Readouts(), (std::vector<std::string>{c.speed, c.lifeText}));
  }
}

// The read-outs show the ship chosen at the end of the same frame.
TEST_F(FollowTest, ReadOutsFollowTheNewChoiceAtOnce) {
  Ship(2, 1);
  life[2] = 55;
  control = 1;
  Frame();
  EXPECT_EQ(Readouts(), (std::vector<std::string>{"Speed: 0", "Life: 55"}));
}

TEST(Serchlife, FindsTheLowestLiveShipWithAnEngineFromTheGivenSlot) {
  allocate_world();
  EXPECT_EQ(serchlife(0), 0);
  exist[2] = 1;  // no engine
  exist[5] = 1;
  dvig[5] = 3;
  exist[2999] = 1;
  dvig[2999] = 1;
  dvig[4] = 1;  // an engine but no ship
  EXPECT_EQ(serchlife(0), 5);
  EXPECT_EQ(serchlife(6), 2999);
  EXPECT_EQ(serchlife(2999), 2999);
  exist[2999] = 0;
  EXPECT_EQ(serchlife(6), 0);
}

// The camera is set before the ship update, so a moving followed ship is
// drawn away from the centre by what it moved in that frame.
TEST_F(HeadlessTest, CameraIsSetBeforeTheShipsMove) {
  LoadTables();
  makeship(1, 1, 230, -200, 300, 1, 0, 7, 2);  // as the initial world does
  xsm[1] = 3;
  ysm[1] = 4;
  const float x0 = x[1], y0 = y[1];
  battleframe(0, 0, 0);
  EXPECT_EQ(globalx, 512 - x0);
  EXPECT_EQ(globaly, 384 - y0);
  ASSERT_NE(x[1], x0);
  const float x1 = x[1], y1 = y[1];
  battleframe(0, 0, 0);
  EXPECT_EQ(globalx, 512 - x1);
  EXPECT_EQ(globaly, 384 - y1);
}

// The spawn gates run first in the world step, so the ships a gate sends
// out are updated and drawn in the very frame in which they appear.
TEST_F(FrameLoopTest, ShipsFromAGateFlyInTheFrameTheyAppear) {
  LoadTables();
  makeship(1, 1, 230, -200, 300, 1, 0, 7, 2);
  makego(-200, 300, 1, 1, 2);  // fires in its first world frame
  battleframe(0, 0, 0);
  ASSERT_EQ(exist[2], 1);
  ASSERT_NE(shipim[shiptip[2]], shipim[1]);
  EXPECT_EQ(DrawsOf(shipim[shiptip[2]]).size(), 1u);
}

TEST_F(HeadlessTest, FarLayersAreDrawnAtTheirParallaxPositions) {
  LoadTables();
  globalx = -1000;
  globaly = 250;
  SetAlpha(0.5);
  down();
  const std::vector<pt::DrawCall> d = calls(pt::DrawOp::Image);
  ASSERT_EQ(d.size(), 3u);
  const float expected[][2] = {{50, 42.5f}, {837.5f, 590.625f}, {680, 485}};
  for (int n = 1; n <= 3; n++) {
    EXPECT_EQ(d[n - 1].handle, downspace[n]);
    EXPECT_EQ(d[n - 1].x, expected[n - 1][0]);
    EXPECT_EQ(d[n - 1].y, expected[n - 1][1]);
    EXPECT_EQ(d[n - 1].alpha, 0.5);  // sets nothing of the drawing state
  }
}

}  // namespace
