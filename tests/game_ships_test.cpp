/*
 * Tests of ship creation: makeworld's initial ships and gates, makeship's random choice of type
 * and gun by faction, the life it gives from size and type, the pilot flags each level sets, and
 * which fields a reused or overwritten slot keeps. Most cases count the random draws through
 * pt::RndDraws and steer them with pt::QueueRndFractions, so each test checks both what is drawn
 * and how many draws are taken. shipsserch is checked as the finder of the lowest free slot, with
 * 0 when the pool is full.
 */
#include <algorithm>
#include <map>

#include "support/headless.h"

namespace {

// True when value is among the candidates; a drawn type or gun may be any of several, so a single
// expected value would not do.
bool OneOf(const std::vector<int>& candidates, int value) {
  return std::find(candidates.begin(), candidates.end(), value) != candidates.end();
}

// Gives types 1 to 9 a life per unit of size, so life is size times the entry: slot 1, type 1 and
// size 230, gets 230 × 1.2 = 276, and the base gets 800 × 5 = 4000.
class ShipCreationTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    const float lifePerSize[] = {0, 1.2f, 0.8f, 1.9f, 1.5f, 2.4f, 2.8f, 0.8f, 5, 3.2f};
    for (int type = 1; type <= 9; type++) Shiplife[type] = lifePerSize[type];
  }
};

// One expected ship of the initial world; types and guns list every value the draws may give.
struct WorldShip {
  int slot;
  std::vector<int> types;  // the candidates of a drawn type
  int faction;
  std::vector<int> guns;
  int engine;
  float x, y, size;
  int base;
};

TEST_F(ShipCreationTest, InitialWorldFillsSlotsOneToElevenWithFortyFourDraws) {
  const WorldShip ships[] = {
      {1, {1}, 1, {1, 3, 4}, 2, -200, 300, 230, 0},
      {2, {6}, 1, {6}, 0, -1450, -1400, 270, 0},
      {3, {6}, 1, {6}, 0, 1650, -1500, 270, 0},
      {4, {1, 7}, 1, {1, 3, 4}, 2, -100, 500, 240, 0},
      {5, {6}, 1, {6}, 0, 150, 1250, 270, 0},
      {6, {3, 5}, 3, {5, 8}, 1, 100, -100, 250, 0},
      {7, {2, 4}, 2, {2, 7}, 2, -100, -100, 210, 0},
      {8, {9}, 2, {7}, 0, 0, -4000, 250, 0},
      {9, {9}, 2, {7}, 0, -1000, -6000, 250, 0},
      {10, {8}, 1, {6}, 0, 0, 0, 800, 1},
      {11, {9}, 2, {7}, 0, 1000, -6000, 250, 0},
  };
  makeworld();
  // All draws of the eleven ships together; a change in any ship's draws changes this count.
  EXPECT_EQ(pt::RndDraws(), 44u);
  for (const WorldShip& s : ships) {
    SCOPED_TRACE(s.slot);
    int i = s.slot;
    EXPECT_EQ(exist[i], 1);
    EXPECT_TRUE(OneOf(s.types, shiptip[i])) << shiptip[i];
    EXPECT_EQ(fraction[i], s.faction);
    EXPECT_TRUE(OneOf(s.guns, puska[i])) << puska[i];
    EXPECT_EQ(dvig[i], s.engine);
    EXPECT_EQ(x[i], s.x);
    EXPECT_EQ(y[i], s.y);
    EXPECT_EQ(raz[i], s.size);
    EXPECT_EQ(base[i], s.base);
    // Compared against the entry of whatever type was drawn, since slots 4, 6 and 7 may get either
    // of two types.
    EXPECT_EQ(life[i], s.size * Shiplife[shiptip[i]]);
    EXPECT_EQ(prozr[i], 1.0f);
  }
  EXPECT_EQ(exist[0], 0);
  EXPECT_EQ(exist[12], 0);
  EXPECT_EQ(life[1], 276);
  EXPECT_EQ(life[10], 4000);
  EXPECT_EQ(inter3[10], 0);  // the base has pilot level 0
  EXPECT_EQ(inter4[10], 0);
  EXPECT_EQ(inter3[6], 0);  // and the faction-3 ship level 1
  EXPECT_EQ(inter3[4], 0);  // level 3: only the waypoint flag
  EXPECT_EQ(inter3[1], 2);
  // Each row holds x, y, gobsegkadr, goships and gofrak of gates 1 to 3.
  const int gates[][5] = {{0, -5000, 3000, 4, 2}, {0, 100, 5000, 4, 1}, {3500, 0, 7000, 4, 3}};
  for (int g = 1; g <= 3; g++) {
    SCOPED_TRACE(g);
    EXPECT_EQ(goexist[g], 1);
    EXPECT_EQ(gox[g], gates[g - 1][0]);
    EXPECT_EQ(goy[g], gates[g - 1][1]);
    EXPECT_EQ(gokadr[g], 0);
    EXPECT_EQ(gobsegkadr[g], gates[g - 1][2]);
    EXPECT_EQ(goships[g], gates[g - 1][3]);
    EXPECT_EQ(gofrak[g], gates[g - 1][4]);
  }
  EXPECT_EQ(goexist[4], 0);
}

// With the game's own type tables, each ship of the initial world starts
// with the life its size and type give it (the drawn types have two).
TEST_F(HeadlessTest, InitialWorldLivesFromTheGamesTables) {
  LoadTables();
  makeworld();
  const std::map<int, std::map<int, float>> lives = {
      {1, {{1, 276}}},           {2, {{6, 756}}},  {3, {{6, 756}}},
      {4, {{1, 288}, {7, 192}}}, {5, {{6, 756}}},  {6, {{3, 475}, {5, 600}}},
      {7, {{2, 168}, {4, 315}}}, {8, {{9, 800}}},  {9, {{9, 800}}},
      {10, {{8, 4000}}},         {11, {{9, 800}}},
  };
  for (const auto& [slot, byType] : lives) {
    // Stops before byType.at, which would throw for a type the map does not list.
    ASSERT_EQ(byType.count(shiptip[slot]), 1u) << "slot " << slot << " type " << shiptip[slot];
    EXPECT_EQ(life[slot], byType.at(shiptip[slot])) << "slot " << slot;
  }
}

// Lives are single-precision products, not the decimal ones.
TEST_F(ShipCreationTest, LifeIsSizeTimesLifePerSizeInSinglePrecision) {
  // Expected lives are the exact values of the float products: 1.2f is not exactly 1.2, so 210 ×
  // 1.2f gives 252.0000152587890625 rather than 252.
  const struct {
    int type, size;
    double life;
  } cases[] = {
      {1, 210, 252.0000152587890625},
      {5, 210, 504.000030517578125},
      {8, 800, 4000},
      {6, 270, 756},
      {9, 250, 800},
  };
  for (const auto& c : cases) {
    makeship(1, c.type, c.size, 0, 0, 1, 1, 0, 0);
    EXPECT_EQ(static_cast<double>(life[1]), c.life) << c.type;
  }
}

// The two queued fractions for the type and gun draws, and the type and gun they must give.
struct Choice {
  int faction, oborud;
  double typeFraction, gunFraction;
  int type, gun;
};

// One draw per choice, the type first, then the gun; an immobile faction-1
// ship always gets gun 6 but its gun draw is taken all the same.
TEST_F(ShipCreationTest, TypeAndGunAreDrawnByFaction) {
  const Choice cases[] = {
      {1, 2, 0.0, 0.0, 1, 1}, {1, 2, 0.6, 0.4, 7, 3},   {1, 2, 0.1, 0.99, 1, 4},
      {1, 0, 0.9, 0.9, 7, 6}, {2, 1, 0.2, 0.7, 2, 7},   {2, 1, 0.5, 0.3, 4, 2},
      {3, 1, 0.3, 0.3, 3, 5}, {3, 1, 0.99, 0.99, 5, 8},
  };
  for (const Choice& c : cases) {
    SCOPED_TRACE(testing::Message() << c.faction << " " << c.typeFraction << " " << c.gunFraction);
    // Resets the draw count, so each case counts only its own makeship.
    pt::ResetPlatform();
    pt::QueueRndFractions({c.typeFraction, c.gunFraction, 0, 0, 0});
    makeship(1, 0, 100, 0, 0, c.faction, 0, 0, c.oborud);
    EXPECT_EQ(pt::RndDraws(), 5u);
    EXPECT_EQ(shiptip[1], c.type);
    EXPECT_EQ(puska[1], c.gun);
    EXPECT_EQ(base[1], 0);
  }
  pt::ResetPlatform();
  // Type 8 makes the ship a base, and as an immobile faction-1 ship it gets gun 6.
  makeship(1, 8, 100, 0, 0, 1, 0, 0, 0);  // a given type draws only the gun
  EXPECT_EQ(pt::RndDraws(), 4u);
  EXPECT_EQ(base[1], 1);
  EXPECT_EQ(puska[1], 6);
  pt::ResetPlatform();
  makeship(1, 9, 100, 0, 0, 2, 7, 0, 0);  // and a given gun only the pilot draws
  EXPECT_EQ(pt::RndDraws(), 3u);
  EXPECT_EQ(puska[1], 7);
}

// Flags the level does not select are left as the slot had them.
TEST_F(ShipCreationTest, PilotLevelSelectsTheFlags) {
  const struct {
    int level;
    int inter3, inter4;
  } cases[] = {{0, 9, 9}, {2, 9, 9}, {3, 9, 1}, {4, 9, 1},
               {5, 1, 1}, {6, 1, 1}, {7, 2, 1}, {8, 2, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    // Both flags start at 9, so a flag the level leaves alone still reads 9 afterwards.
    inter3[1] = 9;
    inter4[1] = 9;
    pt::QueueRndFractions({0.99, 0.99, 0.5});  // third draw 1.5: the flag is 1
    makeship(1, 1, 100, 0, 0, 1, 1, c.level, 2);
    EXPECT_EQ(inter3[1], c.inter3);
    EXPECT_EQ(inter4[1], c.inter4);
  }
  const struct {
    double fraction;
    int flag;
  } draws[] = {{0.0, 0}, {0.3333, 0}, {0.3334, 1}, {0.6666, 1}, {0.6667, 0}, {0.999, 0}};
  for (const auto& d : draws) {
    pt::QueueRndFractions({0, 0, d.fraction});
    makeship(1, 1, 100, 0, 0, 1, 1, 3, 2);
    EXPECT_EQ(inter4[1], d.flag) << d.fraction;
  }
}

TEST_F(ShipCreationTest, ReusedSlotKeepsWhatCreationDoesNotWrite) {
  // With slot 0 asked for, the ships go to the lowest free slots, 1 and then 2.
  makeship(0, 1, 100, 0, 0, 1, 1, 7, 2);
  makeship(0, 1, 100, 0, 0, 1, 1, 7, 2);
  EXPECT_EQ(rot[2], 0);  // a fresh slot starts from zeros
  EXPECT_EQ(xsm[2], 0);
  xsm[1] = 3;
  ysm[1] = -4;
  rot[1] = 90;
  rotspeed[1] = 1.5f;
  speed[1] = 2;
  perez[1] = 17;
  propal[1] = 2;
  propalv[1] = 10;
  inbild[1] = 1;
  metkax[1] = 55;
  metkay[1] = 66;
  isp1[1] = 7;
  isp2[1] = 1;
  prozr[1] = 0.3f;
  base[1] = 1;
  // Freeing slot 1 makes it the lowest free slot, so the next makeship reuses it with all the
  // fields set above.
  exist[1] = 0;
  makeship(0, 2, 100, 40, 50, 2, 2, 0, 1);
  EXPECT_EQ(exist[1], 1);
  EXPECT_EQ(shiptip[1], 2);
  EXPECT_EQ(x[1], 40);
  EXPECT_EQ(fraction[1], 2);
  EXPECT_EQ(xsm[1], 3);
  EXPECT_EQ(ysm[1], -4);
  EXPECT_EQ(rot[1], 90);
  EXPECT_EQ(rotspeed[1], 1.5f);
  EXPECT_EQ(speed[1], 2);
  EXPECT_EQ(perez[1], 17);
  EXPECT_EQ(propal[1], 2);
  EXPECT_EQ(propalv[1], 10);
  EXPECT_EQ(inbild[1], 1);
  EXPECT_EQ(metkax[1], 55);
  EXPECT_EQ(metkay[1], 66);
  EXPECT_EQ(inter3[1], 2);  // level 0 leaves the previous ship's flags
  EXPECT_EQ(isp1[1], 0);
  EXPECT_EQ(isp2[1], 0);
  EXPECT_EQ(prozr[1], 1.0f);
  EXPECT_EQ(base[1], 0) << "written for every ship";
}

// Slot 1 is live, yet the second makeship writes over it instead of looking for a free slot.
TEST_F(ShipCreationTest, GivenSlotIsOverwrittenEvenWhenLive) {
  makeship(0, 1, 100, 0, 0, 1, 1, 0, 2);
  makeship(1, 3, 100, 7, 8, 3, 5, 0, 1);
  EXPECT_EQ(shiptip[1], 3);
  EXPECT_EQ(x[1], 7);
  EXPECT_EQ(shipsserch(), 2);
}

// A full pool writes the new ship into slot 0, outside every ship loop.
TEST_F(ShipCreationTest, FullPoolWritesIntoSlotZero) {
  // Every slot but 0 is taken, so shipsserch has no free slot to return and gives 0.
  for (int i = 1; i < SHIP_SLOTS; i++) exist[i] = 1;
  EXPECT_EQ(shipsserch(), 0);
  pt::ResetPlatform();
  makeship(0, 0, 210, 123, 456, 2, 0, 7, 2);
  EXPECT_EQ(pt::RndDraws(), 5u);
  EXPECT_EQ(exist[0], 1);
  EXPECT_EQ(x[0], 123);
  EXPECT_EQ(fraction[0], 2);
  // Freeing the last slot shows the search reaches the top of the pool.
  exist[2999] = 0;
  EXPECT_EQ(shipsserch(), 2999);
}

}  // namespace
