// The fast paths of the world step on small worlds built to trouble them:
// equal distances, cell borders, ships far apart that share a cell of the
// index, positions too large or not finite for any cell. Each case runs with
// the fast paths and with the plain scans and must come out the same; the
// pilots' distance is also checked at distances that overflow an integer.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "game/fastpaths.h"
#include "support/headless.h"
#include "support/world_hash.h"

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

class ScansTest : public HeadlessTest {
 protected:
  void TearDown() override {
    set_reference_scans(false);
    HeadlessTest::TearDown();
  }

  static void Ship(int s, float px, float py, int faction) { PlaceFighter(s, px, py, faction, 2); }

  // One search by the pilot in slot p, inside a ship update as shipsdo runs
  // it, with the plain scan or the fast path; its target, 0 for none.
  static int SearchFrom(int p, bool plainScans) {
    set_reference_scans(plainScans);
    isp1[p] = 0;
    isp2[p] = 1;                        // flying to a waypoint: no random draw besides the search's
    pt::QueueRndFractions({1.5 / 12});  // the draw that makes the pilot search
    begin_ship_update();
    shipcontrol(p);
    end_ship_update();
    return isp1[p];
  }

  // Ships of the pilots' own faction, out of the way, enough to make the
  // search walk the index's cells rather than the few live ships.
  static void CrowdElsewhere(int faction) {
    for (int s = 2; s < 400; s++) {
      Ship(s, 100000.0f + s * 10, 0, faction);
      isp2[s] = 1;  // on their way somewhere: no random draw but the search's
    }
  }

  // Ships that no cell holds: beyond the largest placed coordinate, or not
  // finite. Every query must still see them.
  static void PlaceOutcasts(int from) {
    Ship(from, 4e9f, 0, 2);
    Ship(from + 1, kNaN, 0, 3);
    Ship(from + 2, 0, kNaN, 2);
    Ship(from + 3, -3.1e9f, 3.1e9f, 3);
    Ship(from + 4, 1e30f, -1e30f, 2);
  }
};

struct Scatter {
  int ships;
  float side;     // ships stand in a square of this side about the origin
  float lattice;  // and on a lattice of this step (0: anywhere), for ties
};

// Every pilot of the world searches once each way.
TEST_F(ScansTest, PilotsPickTheSameTargetAsTheScan) {
  const Scatter scatters[] = {
      {600, 3000, 40},    // crowded, on a lattice: many equal distances
      {600, 3000, 0},     // crowded, anywhere
      {900, 40000, 0},    // spread over more than the index before it wraps
      {900, 60000, 500},  // sparse on a coarse lattice: far rings, aliased cells
      {100, 5000, 50},    // few ships: the walk through the live ships
  };
  std::mt19937 random(7);
  for (const Scatter& c : scatters) {
    SCOPED_TRACE(testing::Message() << c.ships << " ships over " << c.side);
    allocate_world();
    std::uniform_real_distribution<float> place(-c.side / 2, c.side / 2);
    for (int s = 2; s < 2 + c.ships; s++) {
      float px = place(random), py = place(random);
      if (c.lattice > 0) {
        px = std::round(px / c.lattice) * c.lattice;
        py = std::round(py / c.lattice) * c.lattice;
      }
      Ship(s, px, py, 1 + static_cast<int>(random() % 3));
    }
    PlaceOutcasts(2 + c.ships);
    int found = 0;
    for (int p = 2; p < 2 + c.ships + 5; p++) {
      const int plain = SearchFrom(p, true);
      EXPECT_EQ(SearchFrom(p, false), plain) << "pilot " << p;
      found += plain != 0;
    }
    EXPECT_GT(found, c.ships / 10) << "the case has targets to find";
  }
}

struct TieCase {
  float px, py;          // the pilot, in slot 500
  float firstX, firstY;  // an enemy in slot 601, in a cell the index looks at first
  float laterX, laterY;  // an enemy in slot 600, in a cell it looks at later
};

// Of two enemies at the same whole distance the lower slot wins, though the
// higher one lies in a cell that the index looks at first; and a ring of
// cells whose nearest ship could tie with the best is still looked at.
TEST_F(ScansTest, OfEqualDistancesTheLowerSlotWins) {
  const TieCase cases[] = {
      {0, 0, -20, 299.7f, 299.6f, 20},           // both 299, two rings out
      {127.5f, 0.5f, -128.5f, 0.5f, 384, 0.5f},  // both 256: rings 2 and 3
  };
  for (const TieCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "pilot at " << c.px << ", " << c.py);
    allocate_world();
    CrowdElsewhere(1);
    Ship(500, c.px, c.py, 1);
    Ship(601, c.firstX, c.firstY, 3);
    Ship(600, c.laterX, c.laterY, 2);
    Ship(599, c.px + 10, c.py - 300, 2);  // farther
    EXPECT_EQ(SearchFrom(500, true), 600);
    EXPECT_EQ(SearchFrom(500, false), 600);
  }
}

// The index follows the ships that move during the update: an enemy that
// has just flown into range is found by a pilot later in the same update.
TEST_F(ScansTest, AShipThatMovedEarlierInTheUpdateIsFound) {
  for (bool plainScans : {true, false}) {
    SCOPED_TRACE(plainScans ? "plain scans" : "fast paths");
    allocate_world();
    set_reference_scans(plainScans);
    globalx = globaly = 1e7f;  // everything off the screen: no exhaust draws
    CrowdElsewhere(1);
    Ship(500, 0, 0, 1);  // searches first, with the enemy out of range
    Ship(501, 3000, 0, 2);
    xsm[501] = -2500;      // the enemy flies to x 525 in its update
    Ship(502, 400, 0, 1);  // searches after it has moved
    for (int s : {500, 501, 502}) isp2[s] = 1;
    std::vector<double> draws(398, 0.0);  // the crowd does not search
    draws.insert(draws.end(), {1.5 / 12, 0.0, 1.5 / 12});
    pt::QueueRndFractions(draws);
    shipsdo();
    ASSERT_NEAR(x[501], 525, 1);
    EXPECT_EQ(isp1[500], 0);
    EXPECT_EQ(isp1[502], 501);
  }
}

struct FarCase {
  float px, py;  // the pilot
  float ex, ey;  // its only enemy
  bool taken;
};

// The distance holds at any distance: no integer overflows on the way, so an
// enemy billions of pixels away is out of range, and two ships billions of
// pixels from the origin still see each other at their real distance.
TEST_F(ScansTest, DistantShipsAreOutOfRangeAtAnyDistance) {
  const FarCase cases[] = {
      {0, 0, 1999.9f, 0, true},  // 1999 after truncation
      {0, 0, 2000, 0, false},
      {0, 0, 4e9f, 0, false},  // the square overflows 64 bits
      {0, 0, -4e9f, 4e9f, false},
      {0, 0, 2.2e9f, 0, false},  // the root overflows an int
      {0, 0, 3.1e9f, -3.1e9f, false},
      {0, 0, 3e38f, 3e38f, false},
      {0, 0, kNaN, 0, false},
      {kNaN, 0, 0, 0, false},
      {4e9f, 4e9f, 4e9f + 512, 4e9f, true},
      {4e9f, 4e9f, 4e9f + 2048, 4e9f, false},
      {-4e9f, 0, -4e9f, -1536, true},
      {16776800, 0, 16777400, 0, true},  // a pilot in the index, its enemy just beyond
  };
  for (const FarCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "pilot (" << c.px << ", " << c.py << "), enemy (" << c.ex
                                    << ", " << c.ey << ")");
    allocate_world();
    CrowdElsewhere(1);
    Ship(500, c.px, c.py, 1);
    Ship(501, c.ex, c.ey, 2);
    EXPECT_EQ(SearchFrom(500, true), c.taken ? 501 : 0);
    EXPECT_EQ(SearchFrom(500, false), c.taken ? 501 : 0);
  }
}

// Bullets in a crowd, piercing and not, some far out or not finite, against
// ships some of which no cell holds: the same damage, ends and animations.
TEST_F(ScansTest, BulletsHitWhatTheScanHits) {
  LoadTables();
  std::mt19937 random(11);
  std::uniform_real_distribution<float> near(-600, 600);
  for (int s = 1; s < 1500; s++) {
    Ship(s, near(random), near(random), 1 + s % 3);
    life[s] = 1000;
  }
  PlaceOutcasts(1500);
  const float far[][2] = {{4e9f, 0}, {kNaN, 10}, {-3.1e9f, 3.1e9f}, {1e30f, -1e30f}};
  for (int b = 0; b < BULLET_SLOTS; b++) {
    const int gun = 1 + b % 9;  // every gun; gun 8 pierces
    shoot(gun, near(random), near(random), static_cast<float>(random() % 360), 3,
          1 + static_cast<int>(random() % 1499));
    if (b % 50 == 0) {
      bulx[399 - b] = far[b / 50 % 4][0];
      buly[399 - b] = far[b / 50 % 4][1];
    }
  }
  const WorldSnapshot before;
  FramePrint prints[2];
  for (bool plainScans : {true, false}) {
    before.Restore();
    set_reference_scans(plainScans);
    pt::ClearRecord();
    for (int step = 0; step < 3; step++) bulldo();
    prints[plainScans] = TakeFramePrint();
  }
  EXPECT_TRUE(prints[0] == prints[1]);
  int hurt = 0;
  for (int s = 1; s < 1500; s++) hurt += life[s] < 1000;
  EXPECT_GT(hurt, 100) << "the case has hits to find";
}

// Particles take the lowest free slot; inside a ship update the search
// starts after the slot taken last, and a new update starts from slot 1.
TEST_F(ScansTest, ParticlesTakeTheLowestFreeSlot) {
  for (int e = 1; e <= 10; e++) effect_line[e] = 1;
  effect_line[3] = 0;
  effect_line[7] = 0;
  auto particle = [] { make_effect(0, 0, 0, 0, 1, 30, 1, 1, 1, 0, LIGHTBLEND); };
  begin_ship_update();
  particle();
  particle();
  particle();
  end_ship_update();
  EXPECT_EQ(effect_line[3], 1);
  EXPECT_EQ(effect_line[7], 1);
  EXPECT_EQ(effect_line[11], 1);
  EXPECT_EQ(effect_line[12], 0);
  effect_line[2] = 0;  // freed between updates
  begin_ship_update();
  particle();
  end_ship_update();
  EXPECT_EQ(effect_line[2], 1);
  EXPECT_EQ(effect_line[12], 0);
}

}  // namespace
