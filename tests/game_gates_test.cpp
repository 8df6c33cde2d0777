#include <map>

#include "support/headless.h"

namespace {

using GatesTest = HeadlessTest;

// The frames (counted from 1) in which each gate fired, over `frames` frames.
std::map<int, std::vector<int>> RunGates(int frames) {
  std::map<int, std::vector<int>> fired;
  for (int frame = 1; frame <= frames; frame++) {
    godo();
    for (int g = 1; g < GATE_SLOTS; g++)
      if (goexist[g] == 1 && gokadr[g] == 0) fired[g].push_back(frame);
  }
  return fired;
}

TEST_F(GatesTest, EachGateFiresEveryPeriodFromItsCreation) {
  makego(0, -5000, 3000, 4, 2);
  makego(0, 100, 5000, 4, 1);
  makego(3500, 0, 7000, 4, 3);
  std::map<int, std::vector<int>> fired = RunGates(105000);
  ASSERT_EQ(fired[1].size(), 35u);
  ASSERT_EQ(fired[2].size(), 21u);
  ASSERT_EQ(fired[3].size(), 15u);
  for (size_t n = 0; n < fired[1].size(); n++)
    EXPECT_EQ(fired[1][n], 3000 * static_cast<int>(n + 1));
  for (size_t n = 0; n < fired[2].size(); n++)
    EXPECT_EQ(fired[2][n], 5000 * static_cast<int>(n + 1));
  for (size_t n = 0; n < fired[3].size(); n++)
    EXPECT_EQ(fired[3][n], 7000 * static_cast<int>(n + 1));
  // No animation step ran, so the flashes fill the pool in firing order.
  EXPECT_EQ(animexist[71], 1);
  EXPECT_EQ(animexist[72], 0);
  EXPECT_EQ(exist[284], 1);
  EXPECT_EQ(exist[285], 0);
}

// In frame 15000 gates 1 and 2 fire together: gate 1's flash and ships first.
TEST_F(GatesTest, GatesFiringTogetherRunInSlotOrder) {
  makego(0, -5000, 3000, 4, 2);
  makego(0, 100, 5000, 4, 1);
  RunGates(14999);
  int firstAnim = anexist();
  int firstShip = shipsserch();
  godo();
  EXPECT_EQ(animy[firstAnim], -5000);
  EXPECT_EQ(animy[firstAnim + 1], 100);
  for (int i = 0; i < 4; i++) EXPECT_EQ(fraction[firstShip + i], 2);
  for (int i = 4; i < 8; i++) EXPECT_EQ(fraction[firstShip + i], 1);
  EXPECT_EQ(exist[firstShip + 8], 0);
}

// Per ship: x offset, y offset, then type, gun and the three pilot draws.
TEST_F(GatesTest, FiringShowsTheFlashThenScattersItsShips) {
  makego(1000, -2000, 2, 2, 3);
  godo();
  EXPECT_EQ(pt::RndDraws(), 0u);
  pt::QueueRndFractions({0.25, 0.75, 0.9, 0.1, 0, 0, 0.5,  //
                         0.40001, 0.99999, 0.1, 0.9, 0, 0, 0});
  godo();
  EXPECT_EQ(pt::RndDraws(), 14u);
  EXPECT_EQ(animexist[1], 1);
  EXPECT_EQ(animnum[1], 7);
  EXPECT_EQ(animx[1], 1000);
  EXPECT_EQ(animy[1], -2000);
  EXPECT_EQ(animrot[1], 0);
  const struct {
    float x, y;
    int type, gun, inter4;
  } ships[] = {{850, -1850, 5, 5, 1}, {940, -1700, 3, 8, 0}};
  for (int i = 1; i <= 2; i++) {
    SCOPED_TRACE(i);
    EXPECT_EQ(exist[i], 1);
    EXPECT_EQ(x[i], ships[i - 1].x);
    EXPECT_EQ(y[i], ships[i - 1].y);
    EXPECT_EQ(shiptip[i], ships[i - 1].type);
    EXPECT_EQ(puska[i], ships[i - 1].gun);
    EXPECT_EQ(inter4[i], ships[i - 1].inter4);
    EXPECT_EQ(inter3[i], 2);
    EXPECT_EQ(fraction[i], 3);
    EXPECT_EQ(raz[i], 210);
    EXPECT_EQ(dvig[i], 2);
  }
  EXPECT_EQ(gokadr[1], 0);
}

TEST_F(GatesTest, TruncationOfTheScatterIsTowardZero) {
  makego(0, 0, 1, 1, 1);
  pt::QueueRndFractions({0.40001, 0.99999});
  godo();
  EXPECT_EQ(x[1], -59);
  EXPECT_EQ(y[1], 299);
}

// With the ship pool full the flash still shows and every ship lands in slot 0.
TEST_F(GatesTest, FullShipPoolStillFlashesAndOverwritesSlotZero) {
  for (int i = 1; i < SHIP_SLOTS; i++) exist[i] = 1;
  makego(0, 0, 1, 3, 2);
  godo();
  EXPECT_EQ(pt::RndDraws(), 3u * 7);
  EXPECT_EQ(animexist[1], 1);
  EXPECT_EQ(exist[0], 1);
  EXPECT_EQ(fraction[0], 2);
}

// A full gate pool puts the new gate into slot 0, which never runs.
TEST_F(GatesTest, FullGatePoolWritesSlotZeroWhichNeverFires) {
  for (int g = 1; g < GATE_SLOTS; g++) makego(g, 0, 1000000, 0, 1);
  EXPECT_EQ(serchgo(), 0);
  makego(0, 0, 1, 4, 2);
  EXPECT_EQ(goexist[0], 1);
  EXPECT_EQ(gobsegkadr[0], 1);
  godo();
  EXPECT_EQ(gokadr[0], 0);
  EXPECT_EQ(gokadr[39], 1);
  EXPECT_EQ(exist[1], 0);
}

// The gates run inside the world step, which the dock screen replaces while
// the player's ship is docked: those frames do not count.
TEST_F(GatesTest, FramesSpentDockedDoNotAdvanceTheGates) {
  for (int type = 1; type <= 9; type++) Shiplife[type] = 1;  // spawned ships must live
  makeship(1, 1, 100, 0, 0, 1, 1, 0, 2);
  makego(0, 0, 10, 1, 1);
  for (int i = 0; i < 4; i++) battleframe(0, 0, 0);
  EXPECT_EQ(gokadr[1], 4);
  inbild[1] = 1;
  for (int i = 0; i < 50; i++) battleframe(0, 0, 0);
  EXPECT_EQ(gokadr[1], 4);
  inbild[1] = 0;
  for (int i = 0; i < 5; i++) battleframe(0, 0, 0);
  EXPECT_EQ(exist[2], 0);
  battleframe(0, 0, 0);
  EXPECT_EQ(gokadr[1], 0);
  EXPECT_EQ(exist[2], 1);
}

}  // namespace
