// Ship control: the angle helpers, the player's input and the computer pilot.
#include <cmath>

#include "support/headless.h"

namespace {

void ClearCommands() { rotate = move = drag = fire = sest = hardraz = rotmraz = 0; }

struct Commands {
  int rotate, move, drag, fire, sest, hardraz, rotmraz;
  bool operator==(const Commands&) const = default;
};

Commands Issued() { return {rotate, move, drag, fire, sest, hardraz, rotmraz}; }

std::ostream& operator<<(std::ostream& os, const Commands& c) {
  return os << "{rotate " << c.rotate << ", move " << c.move << ", drag " << c.drag << ", fire "
            << c.fire << ", sest " << c.sest << ", hardraz " << c.hardraz << ", rotmraz "
            << c.rotmraz << "}";
}

class ShipControlTest : public HeadlessTest {
 protected:
  void Ship(int s, float px, float py, int frac, int engine = 2) {
    PlaceFighter(s, px, py, frac, engine);
  }
  // Runs the control step as the ship update does: commands cleared first.
  Commands Control(int s) {
    ClearCommands();
    shipcontrol(s);
    return Issued();
  }
  void Travelling(int s, int wx, int wy) {
    isp2[s] = 1;
    metkax[s] = wx;
    metkay[s] = wy;
  }
  // The pilot's first draw decides whether it searches: 1 of 12 does.
  void Search() { pt::QueueRndFractions({1.5 / 12}); }
  void NoSearch() { pt::QueueRndFractions({0.0}); }
};

// ---- wrapvalue and ugol ----

TEST(WrapValue, FoldsBy359) {
  const struct {
    float in;
    int out;
  } cases[] = {{180, 180}, {-180, -180}, {181, -178},   {-181, 178}, {180.5f, -178},
               {360, 1},   {-360, -1},   {179.9f, 179}, {-0.7f, 0},  {0, 0}};
  for (const auto& c : cases) EXPECT_EQ(wrapvalue(c.in), c.out) << c.in;
}

TEST(Ugol, TurnCommandAndAngleFromHeadingToPoint) {
  const struct {
    float heading, px, py;
    int turn, angle;
  } cases[] = {
      {0, 0, -100, 1, 180},
      {0, 1, -100, 1, 179},
      {0, -1, -100, -1, -179},
      {0, 100, -100, 1, 135},
      {0, 100, 0, 1, 90},
      {0, -100, 0, -1, -90},
      {0, -100, -100, -1, -135},
      {0, 0, 100, 0, 0},
      {0, 0, 0, 0, 0},
      {90, 100, 0, 1, 180},
      {-90, -100, 0, -1, -180},
      {90, 0, -100, -1, -89},
      // Within two degrees of straight away the command rests.
      {1.9f, 0, 100, 0, 1},
      {-1.9f, 0, 100, 0, -1},
      {2, 0, 100, 1, 2},
      {-2, 0, 100, -1, -2},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ugol(c.px, c.py, 0, 0, c.heading, 0), c.turn)
        << c.heading << " " << c.px << "," << c.py;
    EXPECT_EQ(ugol(c.px, c.py, 0, 0, c.heading, 1), c.angle)
        << c.heading << " " << c.px << "," << c.py;
    EXPECT_EQ(ugol(c.px, c.py, 0, 0, c.heading, 7), c.angle) << "any vich but 0 asks for the angle";
  }
}

// ---- The player's control ----

TEST_F(ShipControlTest, PlayerKeysAndButtonSetTheirCommands) {
  Ship(1, 0, 0, 1);
  rot[1] = 0;
  pt::InjectMouseMove(512, 700);  // straight behind: no turn
  const struct {
    std::vector<int> keys;
    bool button;
    int move, drag, fire, sest;
  } cases[] = {
      {{}, false, 0, 0, 0, 0},
      {{KEY_W}, false, 1, 0, 0, 0},
      {{KEY_S}, false, -1, 0, 0, 0},
      {{KEY_W, KEY_S}, false, -1, 0, 0, 0},  // S wins
      {{KEY_D}, false, 0, 1, 0, 0},
      {{KEY_A}, false, 0, -1, 0, 0},
      {{KEY_A, KEY_D}, false, 0, -1, 0, 0},  // A wins
      {{KEY_TAB}, false, 0, 0, 0, 1},
      {{}, true, 0, 0, 1, 0},
      {{KEY_W, KEY_D, KEY_TAB}, true, 1, 1, 1, 1},
  };
  for (const auto& c : cases) {
    for (int k : c.keys) pt::InjectKeyDown(k);
    if (c.button) pt::InjectMouseDown(MOUSE_LEFT);
    // Held keys count on every frame, not only on the frame they went down.
    for (int frame = 0; frame < 2; frame++) {
      Control(1);
      EXPECT_EQ(move, c.move);
      EXPECT_EQ(drag, c.drag);
      EXPECT_EQ(fire, c.fire);
      EXPECT_EQ(sest, c.sest);
    }
    for (int k : c.keys) pt::InjectKeyUp(k);
    if (c.button) pt::InjectMouseUp(MOUSE_LEFT);
  }
  EXPECT_EQ(pt::RndDraws(), 0u);
}

// The pointer is measured against the screen centre, where the ship is
// drawn, whatever the ship's world position.
TEST_F(ShipControlTest, PlayerTurnsTowardThePointerWithBrakesWhenFacingAway) {
  Ship(1, 5000, -3000, 2);
  const struct {
    float heading;
    int mx, my;
    int rotate, good, hardraz, rotmraz;
  } cases[] = {
      {0, 512, 100, 1, 180, 0, 0},  // nose on the pointer: swings, no brakes
      {90, 900, 384, 1, 180, 0, 0},
      {0, 512, 700, 0, 0, 1, 1},  // nose straight away: both brakes
      {1.9f, 512, 700, 0, 1, 1, 1},
      {2, 512, 700, 1, 2, 1, 0},
      {-7.5f, 512, 700, -1, -7, 1, 0},
      {7, 512, 700, 1, 7, 1, 0},
      {8, 512, 700, 1, 8, 0, 0},  // the wide brake ends strictly inside -8..8
      {-8, 512, 700, -1, -8, 0, 0},
      {-1, 512, 700, 0, -1, 1, 1},  // the narrow one holds -1, 0 and 1 only
      {-2, 512, 700, -1, -2, 1, 0},
      {-45, 512, 384, -1, -45, 0, 0},  // pointer on the centre: good is the heading
      {90.7f, 512, 384, 1, 90, 0, 0},
  };
  for (const auto& c : cases) {
    rot[1] = c.heading;
    pt::InjectMouseMove(c.mx, c.my);
    const Commands got = Control(1);
    EXPECT_EQ(got, (Commands{c.rotate, 0, 0, 0, 0, c.hardraz, c.rotmraz}))
        << "heading " << c.heading << " pointer " << c.mx << "," << c.my;
    EXPECT_EQ(good, c.good) << "heading " << c.heading;
  }
}

TEST_F(ShipControlTest, PlayerLeavesPilotFieldsAndDrawsNothing) {
  Ship(1, 0, 0, 1);
  Ship(2, 100, 0, 2);
  isp1[1] = 2;
  isp2[1] = 1;
  metkax[1] = 77;
  pt::InjectMouseDown(MOUSE_LEFT);
  Control(1);
  EXPECT_EQ(isp1[1], 2);
  EXPECT_EQ(isp2[1], 1);
  EXPECT_EQ(metkax[1], 77);
  EXPECT_EQ(pt::RndDraws(), 0u);
  EXPECT_TRUE(pt::RecordedCalls().empty());
}

// ---- The computer pilot: target search ----

TEST_F(ShipControlTest, SearchTakesNearestEnemyBelow2000TiesToLowerSlot) {
  const struct {
    const char* what;
    float ax, bx;  // x of the enemies in slots 3 and 5 (both at y 0)
    int expect;
  } cases[] = {
      {"tie goes to the lower slot", -1000, 1000, 3},
      {"strictly nearer later slot wins", -1000, 999.5f, 5},
      {"2000 is out of range", 2000, -2000, 0},
      {"1999.9 counts as 1999", 2000, 1999.9f, 5},
  };
  for (const auto& c : cases) {
    allocate_world();
    Ship(2, 0, 0, 1);
    Ship(3, c.ax, 0, 2);
    Ship(4, 10, 0, 1);  // own faction, right beside: never a target
    Ship(5, c.bx, 0, 3, 0);
    Search();
    Control(2);
    EXPECT_EQ(isp1[2], c.expect) << c.what;
  }
}

// Each axis offset is cut to a whole number before it is squared: 1200.9
// and 1599.9 count as 1200 and 1599, 1999 away, where the exact distance
// would be 2000.46. With 1201, the cut on the other axis alone decides
// (1999.80 against 2000.52). The sum of squares never wraps around either.
TEST_F(ShipControlTest, SearchCutsEachAxisOffsetBeforeSquaring) {
  const struct {
    float dx, dy;
    bool taken;
  } cases[] = {
      {1200.9f, 1599.9f, true},  {-1200.9f, -1599.9f, true},
      {1599.9f, -1200.9f, true}, {1200.9f, 1600.0f, false},
      {0, 1999.9f, true},        {0, -2000, false},
      {1201, 1599.9f, true},     {-1599.9f, 1201, true},
      {65536, 0, false},  // 65536 squared is 2 to the 32nd
      {0, -65536, false},
  };
  for (const auto& c : cases) {
    allocate_world();
    Ship(2, 100, -100, 1);
    Ship(3, 100 + c.dx, -100 + c.dy, 2);
    Search();
    Control(2);
    EXPECT_EQ(isp1[2], c.taken ? 3 : 0) << c.dx << "," << c.dy;
  }
}

// The search runs on every frame whose draw is 1, target or not, and a
// nearer enemy takes over; between searches the old target stays.
TEST_F(ShipControlTest, SearchWhileAttackingSwitchesToANearerEnemy) {
  Ship(2, 0, 0, 1);
  Ship(7, 1500, 0, 2);
  Ship(9, 0, 300, 3);
  isp1[2] = 7;
  NoSearch();
  Control(2);
  EXPECT_EQ(isp1[2], 7);
  Search();
  Control(2);
  EXPECT_EQ(isp1[2], 9);
}

// di = Int(Rnd(12)); only di = 1 searches: one draw in twelve.
TEST_F(ShipControlTest, SearchRunsOnExactlyOneDrawValueInTwelve) {
  std::vector<std::pair<double, bool>> cases;
  for (int di = 0; di < 12; di++) cases.push_back({(di + 0.5) / 12, di == 1});
  const double e = 1e-9;
  for (auto edge : {std::pair{1.0 / 12 - e, false},
                    {1.0 / 12 + e, true},
                    {2.0 / 12 - e, true},
                    {2.0 / 12 + e, false}})
    cases.push_back(edge);
  for (const auto& [fraction, searches] : cases) {
    allocate_world();
    Ship(2, 0, 0, 1);
    Ship(3, 0, 500, 2);
    pt::QueueRndFractions({fraction});
    Control(2);
    EXPECT_EQ(isp1[2], searches ? 3 : 0) << "draw " << fraction * 12;
  }
}

TEST_F(ShipControlTest, TargetIsKeptOutOfRangeUntilItDies) {
  Ship(2, 0, 0, 1);
  Ship(7, 2500, 0, 2);
  isp1[2] = 7;
  Search();
  Control(2);
  EXPECT_EQ(isp1[2], 7) << "a search that finds nothing keeps the target";
  EXPECT_EQ(fire, 0);

  exist[7] = 0;
  Travelling(2, 0, -1000);
  NoSearch();
  Control(2);
  EXPECT_EQ(isp1[2], 0);
  EXPECT_EQ(move, 1) << "flies on to the waypoint it had, in the same frame";
}

// Slot 0 lies straight ahead, the waypoint to the right: attacking slot 0
// would fire, travelling turns clockwise and holds fire.
TEST_F(ShipControlTest, SlotZeroIsNeverATarget) {
  Ship(2, 0, 0, 1);
  exist[0] = 1;
  fraction[0] = 2;
  y[0] = -500;
  Travelling(2, 1000, 0);
  Search();
  const Commands got = Control(2);
  EXPECT_EQ(isp1[2], 0);
  EXPECT_EQ(got, (Commands{1, 1, 0, 0, 0, 0, 0})) << "travelling";
}

// ---- The computer pilot: attack ----

// Attacking turns toward the aim point, travelling toward the waypoint:
// clockwise when it lies clockwise of the heading, and no turn with it
// straight behind (the pilot's way of swinging round through the damping).
TEST_F(ShipControlTest, PilotTurnsTowardItsTargetOrWaypoint) {
  const struct {
    float heading, px, py;
    int rotate;
  } cases[] = {
      {0, 300, -50, 1}, {0, -300, -50, -1}, {0, 300, 200, 1},   {0, -300, 200, -1},
      {90, 50, 300, 1}, {90, 50, -300, -1}, {-150, 0, -300, 1}, {0, 0, 300, 0},
  };
  for (const auto& c : cases) {
    for (bool attacking : {true, false}) {
      allocate_world();
      Ship(2, 1000, 1000, 1);
      rot[2] = c.heading;
      if (attacking) {
        Ship(3, 1000 + c.px, 1000 + c.py, 2);
        isp1[2] = 3;
      } else {
        Travelling(2, 1000 + static_cast<int>(c.px), 1000 + static_cast<int>(c.py));
      }
      NoSearch();
      Control(2);
      EXPECT_EQ(rotate, c.rotate) << (attacking ? "attacking" : "travelling") << " heading "
                                  << c.heading << " toward " << c.px << "," << c.py;
    }
  }
}

TEST_F(ShipControlTest, ThrustGoesByTheTargetsSlotNumber) {
  const struct {
    int slot, move;
  } cases[] = {{2, 1}, {49, 1}, {50, 0}, {200, 0}, {201, -1}, {2999, -1}};
  for (const auto& c : cases) {
    allocate_world();
    Ship(300, 0, 0, 1);
    Ship(c.slot, 0, -100, 2);
    isp1[300] = c.slot;
    NoSearch();
    Control(300);
    EXPECT_EQ(move, c.move) << "target in slot " << c.slot;
  }
}

// Whatever the distance: there is no range condition on firing.
TEST_F(ShipControlTest, FiresWhenTheNoseIsWithin19DegreesOfTheAimPoint) {
  // Target straight below the pilot: kon is the heading itself.
  const struct {
    float heading, distance;
    int fire;
  } cases[] = {{161, 100, 1}, {160, 100, 0}, {-161, 100, 1}, {-160.5f, 100, 0},
               {180, 100, 1}, {0, 100, 0},   {175, 3000, 1}, {-175, 60000, 1}};
  for (const auto& c : cases) {
    allocate_world();
    Ship(2, 0, 0, 1);
    Ship(3, 0, c.distance, 2);
    isp1[2] = 3;
    rot[2] = c.heading;
    NoSearch();
    Control(2);
    EXPECT_EQ(fire, c.fire) << "heading " << c.heading << " at " << c.distance;
  }
}

// The aim point is found exactly: a target placed so that its lead lands on
// the pilot's own position gives ugol's equal-points answer, kon = heading
// (170 here, so the pilot fires); one pixel off and kon falls near +-90.
class PilotLeadTest : public ShipControlTest {
 protected:
  bool AimsAtSelf(int gun, int mode, float tx, float tvx) {
    return AimsAtSelf(gun, mode, tx, 0, tvx, 0);
  }
  bool AimsAtSelf(int gun, int mode, float tx, float ty, float tvx, float tvy) {
    allocate_world();
    const float speeds[] = {0, 8, 7, 16, 24, 11, 20, 12, 21, 3};
    const float usks[] = {0, -0.03f, 0, -0.06f, -0.09f, -0.02f, 0, 0.2f, 0.1f, 0};
    for (int g = 1; g <= 9; g++) {
      Bulletspeed[g] = speeds[g];
      Bulletusk[g] = usks[g];
    }
    Ship(2, 0, 0, 1);
    puska[2] = gun;
    inter3[2] = mode;
    rot[2] = 170;
    Ship(3, tx, ty, 2);
    xsm[3] = tvx;
    ysm[3] = tvy;
    isp1[2] = 3;
    NoSearch();
    Control(2);
    return fire == 1;
  }
};

TEST_F(PilotLeadTest, ModeOneLeadsByAFixedNumberOfFramesPerGun) {
  const int lead[] = {0, 48, 50, 30, 13, 41, 22, 39, 19, 59};
  for (int gun = 1; gun <= 9; gun++) {
    EXPECT_TRUE(AimsAtSelf(gun, 1, -lead[gun], 1)) << "gun " << gun;
    EXPECT_FALSE(AimsAtSelf(gun, 1, -lead[gun] - 1, 1)) << "gun " << gun;
    EXPECT_FALSE(AimsAtSelf(gun, 1, -lead[gun] + 1, 1)) << "gun " << gun;
  }
}

TEST_F(PilotLeadTest, ModeTwoLeadsByTheFlightTimeOverTheDistance) {
  // Gun 1 at 400: 50 frames, then 52 (single-precision -0.03 is a hair above
  // -0.03; exactly -0.03 would give 53). Gun 7 at 1000: 83, then 49.
  EXPECT_TRUE(AimsAtSelf(1, 2, -400, 400.0f / 52));
  EXPECT_FALSE(AimsAtSelf(1, 2, -400, 400.0f / 53));
  EXPECT_FALSE(AimsAtSelf(1, 2, -400, 400.0f / 50));
  EXPECT_TRUE(AimsAtSelf(7, 2, -1000, 1000.0f / 49));
  EXPECT_FALSE(AimsAtSelf(7, 2, -1000, 1000.0f / 83));
}

// A target up and to the left, moving down and to the right: the lead
// lands on the pilot only when both velocities are used.
TEST_F(PilotLeadTest, TheLeadFollowsBothVelocities) {
  EXPECT_TRUE(AimsAtSelf(1, 1, -48, -96, 1, 2));
  EXPECT_FALSE(AimsAtSelf(1, 1, -48, -96, 1, 0));
  EXPECT_FALSE(AimsAtSelf(1, 1, -48, -96, 0, 2));
  // Gun 1 at 400 (240 left, 320 up): 52 frames.
  EXPECT_TRUE(AimsAtSelf(1, 2, -240, -320, 240.0f / 52, 320.0f / 52));
  EXPECT_FALSE(AimsAtSelf(1, 2, -240, -320, 240.0f / 52, 0));
}

TEST_F(PilotLeadTest, ModeZeroAimsAtTheTargetItself) {
  EXPECT_TRUE(AimsAtSelf(1, 0, 0.5f, 1000));
  EXPECT_FALSE(AimsAtSelf(1, 1, 0.5f, 1000));
}

// ---- The computer pilot: patrol ----

TEST_F(ShipControlTest, ArrivalIsInsideThe80PixelSquare) {
  const struct {
    float dx, dy;
    int arrived;
  } cases[] = {{79.9f, -79.9f, 1}, {-79.9f, 79.9f, 1}, {0, 0, 1},  {80, 0, 0},
               {-80, 0, 0},        {0, 80, 0},         {0, -80, 0}};
  for (const auto& c : cases) {
    allocate_world();
    Ship(2, 1000 + c.dx, 1000 + c.dy, 1);
    Travelling(2, 1000, 1000);
    NoSearch();
    Control(2);
    EXPECT_EQ(isp2[2], c.arrived ? 0 : 1) << c.dx << "," << c.dy;
    EXPECT_EQ(move, 1) << "the arrival frame's commands stand";
  }
}

TEST_F(ShipControlTest, WaypointNearImmobileShipsLastChoiceWins) {
  Ship(2, 0, 0, 1);
  Ship(3, 3000, 0, 2, 0);  // any faction's turret may anchor it
  Ship(4, -3000, 0, 1, 0);
  Ship(5, 5000, 0, 1, 0);  // too far: draws nothing
  Ship(6, 100, 0, 2);      // mobile: not a candidate
  pt::QueueRndFractions({0.0, 0.2, 0.9999, 0.0001, 0.2, 0.5, 0.75});
  const Commands got = Control(2);
  EXPECT_EQ(got, Commands{}) << "no commands while choosing";
  EXPECT_EQ(isp2[2], 1);
  EXPECT_EQ(metkax[2], -3000 + 0);
  EXPECT_EQ(metkay[2], 0 + 250);
  EXPECT_EQ(pt::RndDraws(), 7u);
}

// An immobile pilot is itself one of the immobile ships it may choose.
TEST_F(ShipControlTest, ATurretMayAnchorItsWaypointOnItself) {
  Ship(2, 1000, 2000, 1, 0);
  // No search; its own draw of 1; then the x and y offsets, each cut toward
  // zero after the 500 is taken off: -249.9 and -99.9 give -249 and -99.
  pt::QueueRndFractions({0.0, 0.2, 0.2501, 0.4001});
  Control(2);
  EXPECT_EQ(isp2[2], 1);
  EXPECT_EQ(metkax[2], 751);
  EXPECT_EQ(metkay[2], 1901);
  EXPECT_EQ(pt::RndDraws(), 4u) << "no random waypoint was needed";
}

TEST_F(ShipControlTest, WaypointFallsBackToRandom) {
  const struct {
    const char* what;
    int inter4;
    std::vector<double> fractions;
    unsigned draws;
  } cases[] = {
      {"immobile ship did not draw 1", 0, {0.0, 0.0, 0.5, 0.1}, 4},
      {"random waypoints only", 1, {0.0, 0.5, 0.1}, 3},
  };
  for (const auto& c : cases) {
    allocate_world();
    Ship(2, 100.5f, -200, 1);
    Ship(3, 1000, 0, 2, 0);
    inter4[2] = c.inter4;
    pt::QueueRndFractions(c.fractions);
    const auto before = pt::RndDraws();
    Control(2);
    EXPECT_EQ(isp2[2], 1) << c.what;
    EXPECT_EQ(metkax[2], 100) << c.what;
    EXPECT_EQ(metkay[2], -2200) << c.what;
    EXPECT_EQ(pt::RndDraws() - before, c.draws) << c.what;
  }
}

TEST_F(ShipControlTest, ImmobileShipsArePilotedToo) {
  Ship(2, 0, 0, 1, 0);  // a turret
  Ship(3, 0, 500, 2);
  rot[2] = 175;
  Search();
  Control(2);
  EXPECT_EQ(isp1[2], 3);
  EXPECT_EQ(fire, 1);
  EXPECT_EQ(move, 1) << "thrust is commanded; the engine table gives a turret none";
}

}  // namespace
