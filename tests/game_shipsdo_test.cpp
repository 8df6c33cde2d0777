// The ship update: death, docking, firing and its sound, motion, turning,
// exhaust and drawing, one frame or many at a time.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "support/census.h"
#include "support/draw_state.h"
#include "support/headless.h"
#include "support/test_images.h"

namespace {

constexpr ObjectHandle kHull1 = 101, kHull6 = 106, kPlinth6 = 116;

// Slot 1 is flown from the input, which draws no random number, so most
// cases use it with the pointer straight behind the nose: no turn command.
class ShipUpdateTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    SetTables();
  }

  // A clean world for the next case of a table; the rows go with it.
  void Fresh() {
    allocate_world();
    SetTables();
  }

  void SetTables() {
    const float engines[] = {0, 0.0009f, 0.0013f, 0.0015f, 0.0018f};
    for (int i = 0; i <= 4; i++) dvigsp[i] = engines[i];
    shipim[1] = kHull1;
    shiprotspeed[1] = 0.4f;
    lstvolov[1] = 2;
    shipim[6] = kHull6;
    botom[6] = kPlinth6;
    shiprotspeed[6] = 0.4f;
    lstvolov[6] = 1;
    lstvolov[8] = 0;  // the base has no barrels
    SetGunOne();
    bulletperez[1] = 29;
  }

  void Ship(int s, float px, float py, int type = 1, int engine = 2, int frac = 1) {
    PlaceFighter(s, px, py, frac, engine);
    shiptip[s] = type;
    raz[s] = 230;
    prozr[s] = 1;
  }

  void Player(float px = 0, float py = 0, int type = 1) {
    Ship(1, px, py, type);
    control = 1;
    pt::InjectMouseMove(512, 700);
  }

  // The frame loop centres the camera on the followed ship first.
  void Frame() {
    globalx = 512 - x[control];
    globaly = 384 - y[control];
    shipsdo();
  }

  static int LiveParticles() { return Count().particles; }
  static int LiveBullets() { return Count().bullets; }
};

// ---- Death ----

TEST_F(ShipUpdateTest, DeathExplodesWithFiveToNineDebris) {
  const struct {
    double countFraction;
    int debris;
  } cases[] = {{0.0, 5}, {0.5, 7}, {0.9999, 9}};
  for (const auto& c : cases) {
    Fresh();
    Player(100.7f, -50.2f);
    life[1] = 0.5f;
    const auto before = pt::RndDraws();
    // Rotation, count, then each particle's image, size, y and x velocity.
    pt::QueueRndFractions({0.5, c.countFraction, 0.99, 0.0, 0.1, 0.9});
    pt::ClearRecord();
    Frame();

    EXPECT_EQ(exist[1], 0);
    EXPECT_EQ(animexist[1], 1);
    EXPECT_EQ(animnum[1], 3);
    EXPECT_EQ(animx[1], 100);
    EXPECT_EQ(animy[1], -50);
    EXPECT_EQ(animrot[1], 180);
    ASSERT_EQ(LiveParticles(), c.debris);
    EXPECT_EQ(effect_image[1], 4);
    EXPECT_FLOAT_EQ(effect_size[1], 4.0f / 30);
    EXPECT_FLOAT_EQ(effect_dvig_y[1], -4);
    EXPECT_FLOAT_EQ(effect_dvig_x[1], 4);
    for (int i = 1; i <= c.debris; i++) {
      EXPECT_EQ(effect_posx[i], 100);
      EXPECT_EQ(effect_posy[i], -50);
      EXPECT_EQ(effect_life[i], 60);
      EXPECT_GE(effect_image[i], 2);
      EXPECT_LE(effect_image[i], 4);
      EXPECT_EQ(effect_blend[i], ALPHABLEND);
      EXPECT_EQ(effect_umen[i], 0) << "constant size";
      EXPECT_EQ(effect_alpha_um[i], 4);
      EXPECT_EQ(effect_vikid[i], 0);
      EXPECT_GE(effect_size[i], 4.0f / 30);
      EXPECT_LT(effect_size[i], 12.0f / 30);
      EXPECT_GE(effect_dvig_x[i], -5);
      EXPECT_LT(effect_dvig_x[i], 5);
    }
    EXPECT_EQ(pt::RndDraws() - before, 2u + 4u * c.debris);
    // The slot keeps the dead ship's fields for whoever takes it next.
    EXPECT_FLOAT_EQ(x[1], 100.7f);
    EXPECT_FLOAT_EQ(life[1], 0.5f);
    EXPECT_TRUE(DrawsOf(kHull1).empty()) << "a dead mobile ship is not drawn";
  }
}

// The death check comes before the control step: a dying computer pilot
// draws only its explosion's numbers and its pilot fields stay as they were.
TEST_F(ShipUpdateTest, ADyingComputerPilotDrawsOnlyItsExplosion) {
  Ship(2, 40, 50);
  control = 2;
  life[2] = 0.5f;
  metkax[2] = 77;
  pt::QueueRndFractions({0.25, 0.0});  // rotation 90, then five debris
  Frame();
  EXPECT_EQ(exist[2], 0);
  EXPECT_EQ(animrot[1], 90);
  EXPECT_EQ(pt::RndDraws(), 2u + 4u * 5);
  EXPECT_EQ(isp2[2], 0);
  EXPECT_EQ(metkax[2], 77);
}

TEST_F(ShipUpdateTest, LifeOfExactlyOneSurvives) {
  Player();
  life[1] = 1;
  Frame();
  EXPECT_EQ(exist[1], 1);
  EXPECT_EQ(animexist[1], 0);
  EXPECT_EQ(DrawsOf(kHull1).size(), 1u);
}

TEST_F(ShipUpdateTest, DyingTurretIsStillDrawnBeneathInItsLastFrame) {
  Player();
  Ship(2, 300, 0, 6, 0);
  life[2] = 0;
  Frame();
  EXPECT_EQ(exist[2], 0);
  EXPECT_EQ(DrawsOf(kHull6).size(), 1u);
  EXPECT_EQ(DrawsOf(kPlinth6).size(), 1u);
}

// ---- Docking ----

TEST_F(ShipUpdateTest, DockingTakes175UpdatesAndLeavingEndsIn176th) {
  Player();
  Ship(10, 5000, 5000, 8, 0);
  base[10] = 1;
  // Tab to dock; thrust and fire held through the fade do nothing.
  pt::InjectKeyDown(KEY_TAB);
  pt::InjectKeyDown(KEY_W);
  pt::InjectMouseDown(MOUSE_LEFT);
  int updates = 0;
  while (inbild[1] == 0 && updates < 1000) {
    Frame();
    updates++;
  }
  EXPECT_EQ(updates, 175);
  EXPECT_EQ(propal[1], 1);
  EXPECT_EQ(propalv[1], 10);
  EXPECT_EQ(speed[1], 0);
  EXPECT_EQ(perez[1], 0);
  EXPECT_EQ(LiveBullets(), 0);

  pt::InjectKeyUp(KEY_TAB);
  pt::InjectKeyUp(KEY_W);
  pt::InjectMouseUp(MOUSE_LEFT);
  inbild[1] = 0;  // the dock screen's leave button
  propal[1] = 2;
  updates = 0;
  while (propal[1] == 2 && updates < 1000) {
    Frame();
    updates++;
  }
  EXPECT_EQ(updates, 176);
  EXPECT_NEAR(prozr[1], 1.008f, 0.001f);
  EXPECT_EQ(propalv[1], 0);
}

// In both fades the commands are dropped, thrust, sideways thrust, turn and
// fire held or not, yet the ship drifts, turns on its turning speed, smokes,
// reloads and is drawn at its fading alpha.
TEST_F(ShipUpdateTest, DuringAFadeTheShipDriftsTurnsAndSmokesButObeysNothing) {
  for (int state : {1, 2}) {
    SCOPED_TRACE(state == 1 ? "docking" : "leaving");
    Fresh();
    Player(100, 200);
    propal[1] = state;
    propalv[1] = 10;
    prozr[1] = 0.5f;
    xsm[1] = 2.02f;
    rotspeed[1] = 1.06f;
    perez[1] = 5;
    pt::InjectMouseMove(512, 100);  // the pointer ahead would turn it
    for (int key : {KEY_W, KEY_D}) pt::InjectKeyDown(key);
    pt::InjectMouseDown(MOUSE_LEFT);
    pt::ClearRecord();
    Frame();
    EXPECT_FLOAT_EQ(x[1], 102) << "drifts on its damped velocity";
    EXPECT_FLOAT_EQ(rotspeed[1], 1) << "no turn command";
    EXPECT_FLOAT_EQ(rot[1], 1);
    EXPECT_EQ(speed[1], 0) << "no thrust";
    EXPECT_FLOAT_EQ(xsm[1], 2) << "no sideways thrust";
    EXPECT_EQ(perez[1], 4) << "reloads";
    EXPECT_EQ(LiveBullets(), 0) << "fires nothing";
    EXPECT_EQ(LiveParticles(), 1) << "smokes";
    const std::vector<pt::DrawCall> hull = DrawsOf(kHull1);
    ASSERT_EQ(hull.size(), 1u);
    EXPECT_FLOAT_EQ(hull[0].alpha, prozr[1]);
    for (int key : {KEY_W, KEY_D}) pt::InjectKeyUp(key);
    pt::InjectMouseUp(MOUSE_LEFT);
  }
}

// The docking fade stops lowering prozr once it is -0.5 or below; only
// ship 1 stops the world by docking, so another slot goes on fading.
TEST_F(ShipUpdateTest, TheDockingFadeBottomsOutJustBelowMinusAHalf) {
  Player();
  Ship(2, 50, 50);
  inter4[2] = 1;
  propal[2] = 1;
  for (int f = 0; f < 400; f++) Frame();
  EXPECT_EQ(inbild[2], 1);
  EXPECT_LE(prozr[2], -0.5f);
  EXPECT_GT(prozr[2], -0.5f - 0.008f);
}

TEST_F(ShipUpdateTest, DockRequestNeedsRestAndABaseOfTheFaction) {
  const struct {
    const char* what;
    float vx;
    int baseFaction2, expectPropalv;
    bool destroyed2 = false;
  } cases[] = {
      {"at rest, two bases: the higher slot", 0, 1, 20},
      {"slow enough", 0.49f, 1, 20},
      {"velocity 0.5 is too fast", 0.5f, 1, 0},
      {"only the own faction's bases", 0, 2, 10},
      {"only live bases", 0, 1, 10, true},
  };
  for (const auto& c : cases) {
    Fresh();
    Player();
    xsm[1] = c.vx;
    Ship(10, 90000, 0, 8, 0);  // no distance limit
    Ship(20, -3000, 0, 8, 0, c.baseFaction2);
    Ship(30, 100, 0, 8, 0, 2);
    base[10] = base[20] = base[30] = 1;
    if (c.destroyed2) exist[20] = 0;
    pt::InjectKeyDown(KEY_TAB);
    Frame();
    pt::InjectKeyUp(KEY_TAB);
    EXPECT_EQ(propalv[1], c.expectPropalv) << c.what;
    EXPECT_EQ(propal[1], c.expectPropalv ? 1 : 0) << c.what;
  }
}

TEST_F(ShipUpdateTest, DockRequestDuringTheLeaveFadeFadesOutAgain) {
  Player();
  Ship(10, 5000, 5000, 8, 0);
  base[10] = 1;
  propal[1] = 2;
  prozr[1] = 0.5f;
  pt::InjectKeyDown(KEY_TAB);
  Frame();
  EXPECT_EQ(propal[1], 1);
  EXPECT_EQ(propalv[1], 10);
  EXPECT_FLOAT_EQ(prozr[1], 0.5f - 0.008f) << "from where the leave fade had got to";
}

// ---- Firing ----

TEST_F(ShipUpdateTest, GunReloadsIn29Frames) {
  Player(0, 0, 6);  // one barrel
  dvig[1] = 2;
  pt::InjectMouseDown(MOUSE_LEFT);
  std::vector<int> shotFrames;
  for (int f = 1; f <= 60; f++) {
    const int before = LiveBullets();
    Frame();
    if (LiveBullets() > before) shotFrames.push_back(f);
  }
  EXPECT_EQ(shotFrames, (std::vector<int>{1, 30, 59}));
}

TEST_F(ShipUpdateTest, BaseWithoutBarrelsNeverFires) {
  Player(0, 0, 8);
  pt::InjectMouseDown(MOUSE_LEFT);
  Frame();
  EXPECT_EQ(LiveBullets(), 0);
  EXPECT_EQ(perez[1], 0);
  EXPECT_EQ(ichanel, 0);
}

// Barrel 1 sits 30 degrees right of the nose, barrel 2 30 left, barrel 3 on
// the nose; all fire from where the ship stood before this frame's move.
TEST_F(ShipUpdateTest, BarrelsFireInOrderFromThePositionBeforeTheMove) {
  const struct {
    int barrels;
    std::vector<float> muzzleDx;  // bullet slots 399, 398, ... in order of the shots
  } cases[] = {{1, {0}}, {2, {10, -10}}, {3, {10, -10, 0}}};
  for (const auto& c : cases) {
    Fresh();
    Player(1000, 2000);
    lstvolov[1] = c.barrels;
    xsm[1] = 7;
    pt::InjectMouseDown(MOUSE_LEFT);
    Frame();
    ASSERT_EQ(LiveBullets(), c.barrels);
    for (int b = 0; b < c.barrels; b++) {
      const int slot = 399 - b;
      EXPECT_NEAR(bulx[slot], 1000 + c.muzzleDx[b], 1e-3) << c.barrels << " barrels, shot " << b;
      EXPECT_NEAR(buly[slot], 2000 - (c.muzzleDx[b] == 0 ? 20 : 20 * std::cos(M_PI / 6)), 1e-3);
      EXPECT_EQ(bulpusk[slot], 1);
    }
    EXPECT_GT(x[1], 1006) << "the ship itself did move";
  }
}

// The turn comes after the shots and the thrust: a ship turning fast fires
// and pushes along the heading it had when the frame began.
TEST_F(ShipUpdateTest, ShotsAndThrustUseTheHeadingFromBeforeTheTurn) {
  Player(0, 0, 6);                // one barrel
  pt::InjectMouseMove(512, 100);  // pointer ahead: no brakes
  pt::InjectMouseDown(MOUSE_LEFT);
  rot[1] = 30;
  rotspeed[1] = 10.6f;
  speed[1] = 1.022f;
  pt::QueueRndFractions({0.5, 0.0});  // no spread
  Frame();
  EXPECT_GT(rot[1], 39.9f) << "it did turn in this frame";
  ASSERT_EQ(LiveBullets(), 1);
  EXPECT_EQ(bulrazor[399], 30);
  EXPECT_EQ(bulx[399], static_cast<float>(20 * Sin(30)));
  EXPECT_EQ(xsm[1], static_cast<float>(Sin(30) / 1.01f));
  EXPECT_EQ(ysm[1], static_cast<float>(-Cos(30) / 1.01f));
}

// ---- The shot sound ----

class ShotSoundTest : public ShipUpdateTest {
 protected:
  void SetUp() override {
    ShipUpdateTest::SetUp();
    bulletsound[1] = MakeLevelSound(16000);
    ASSERT_NE(bulletsound[1], 0);
    Player(0, 0, 6);
    dvig[1] = 2;
    pt::InjectMouseDown(MOUSE_LEFT);
  }
  // The followed ship stands `distance` pixels to the right of the shooter
  // (and `below` pixels lower).
  void ListenFrom(float distance, float below = 0) {
    Ship(5, distance, below);
    exist[5] = 0;  // only its position matters
    control = 5;
    globalx = 512 - x[1];
    globaly = 384 - y[1];
    shipsdo();
  }
};

TEST_F(ShotSoundTest, VolumeFallsWithDistanceToTheFollowedShip) {
  const struct {
    float distance, below;
    double volume;
  } cases[] = {{0, 0, 0.2},      {200, 0, 0.1}, {120, -160, 0.1},
               {0, 200.9f, 0.1}, {400, 0, 0},   {1999.9f, 0, 0}};
  for (const auto& c : cases) {
    perez[1] = 0;
    const int slot = ichanel;
    ListenFrom(c.distance, c.below);
    EXPECT_EQ(ichanel, slot + 1) << "a sound started at " << c.distance;
    EXPECT_NE(chanel[slot], 0);
    EXPECT_NEAR(MixedPeak(256), 16000 * c.volume, 16000 * 0.01) << c.distance;
    pt::MixAudio(44100);  // let it finish before the next shot
  }
}

// However far away: beyond 2.15e9 pixels the distance no longer fits an int,
// and beyond 3.04e9 the sum of squares no longer fits 64 bits.
TEST_F(ShotSoundTest, NoSoundFrom2000On) {
  for (float distance : {2000.0f, 50000.0f, 2.2e9f, 4e9f, -4e9f}) {
    for (bool across : {false, true}) {
      perez[1] = 0;
      if (across)
        ListenFrom(distance);
      else
        ListenFrom(0, distance);
      EXPECT_EQ(perez[1], bulletperez[1]) << "it fired";
      EXPECT_EQ(ichanel, 0) << distance;
      EXPECT_EQ(chanel[0], 0) << distance;
      EXPECT_EQ(pt::PlayingChannels(), 0) << distance;
    }
  }
  EXPECT_GT(LiveBullets(), 0) << "the shots themselves still fly";
}

// The distance is taken before the shooter moves in this frame.
TEST_F(ShotSoundTest, DistanceIsTakenBeforeTheShooterMoves) {
  const struct {
    float listener, velocity;
    bool sound;
  } cases[] = {
      {1995, -20.2f, true},  // 1995 before the move, 2015 after
      {2010, 20.2f, false},  // 2010 before, 1990 after
  };
  for (const auto& c : cases) {
    perez[1] = 0;
    x[1] = 0;
    xsm[1] = c.velocity;
    const int before = ichanel;
    ListenFrom(c.listener);
    EXPECT_EQ(ichanel - before, c.sound ? 1 : 0) << c.listener << " moving " << c.velocity;
  }
}

TEST_F(ShotSoundTest, RingWrapsAfter100Shots) {
  bulletperez[1] = 1;  // a shot every frame
  for (int shot = 1; shot <= 100; shot++) Frame();
  EXPECT_EQ(ichanel, 0);
  for (int i = 0; i < CHANNEL_RING; i++) EXPECT_NE(chanel[i], 0) << i;
  const ObjectHandle first = chanel[0];
  Frame();
  EXPECT_EQ(ichanel, 1);
  EXPECT_NE(chanel[0], first) << "the oldest channel is dropped from the ring";
}

// ---- Motion and turning ----

// W forward, S backward, each by the engine's thrust.
TEST_F(ShipUpdateTest, ThrustOnEngineTwoSettlesNear0_0591) {
  for (const auto& [key, sign] : {std::pair{KEY_W, 1}, {KEY_S, -1}}) {
    Fresh();
    Player();
    pt::InjectKeyDown(key);
    for (int f = 0; f < 3000; f++) Frame();
    pt::InjectKeyUp(key);
    EXPECT_NEAR(speed[1], sign * 0.0591, 0.0001);
    EXPECT_NEAR(-ysm[1], sign * 5.91, 0.01) << "velocity along the heading (up the screen)";
    EXPECT_NEAR(xsm[1], 0, 1e-4);
    EXPECT_FLOAT_EQ(rot[1], 0);
  }
}

// Velocity, sideways push and exhaust offset are worked out in double and
// only the result is stored in single precision; the angle rot + 90 is
// formed in double too. Each case is chosen so that working in single
// precision, or forming rot + 90 in single precision, gives another number.
TEST_F(ShipUpdateTest, MotionFormulasAreWorkedOutInDouble) {
  const float kori = 0.0013f * 10;  // engine 2
  {
    Player();
    rot[1] = 33.3f;
    shiprotspeed[1] = 0;
    xsm[1] = 3.3f;
    ysm[1] = -1.7f;
    speed[1] = 0.05f;
    Frame();
    const float sp = 0.05f / 1.022f;
    const float wantX = static_cast<float>((3.3f + Sin(33.3f) * sp) / 1.01f);
    const float wantY = static_cast<float>((-1.7f - Cos(33.3f) * sp) / 1.01f);
    const float singleX = (3.3f + static_cast<float>(Sin(33.3f)) * sp) / 1.01f;
    const float singleY = (-1.7f - static_cast<float>(Cos(33.3f)) * sp) / 1.01f;
    ASSERT_TRUE(singleX != wantX || singleY != wantY) << "the case tells the two apart";
    EXPECT_EQ(xsm[1], wantX);
    EXPECT_EQ(ysm[1], wantY);
  }
  const float headings[] = {0.3f, 100.1f, -20.2f};
  for (float heading : headings) {
    Fresh();
    Player();
    rot[1] = heading;
    shiprotspeed[1] = 0;
    pt::InjectKeyDown(KEY_D);
    Frame();
    pt::InjectKeyUp(KEY_D);
    const double side = static_cast<double>(heading) + 90;
    const float wantX = static_cast<float>(Sin(side) * kori);
    const float wantY = static_cast<float>(-Cos(side) * kori);
    const float singleAngle = heading + 90;
    ASSERT_TRUE(static_cast<float>(Sin(singleAngle) * kori) != wantX ||
                static_cast<float>(-Cos(singleAngle) * kori) != wantY)
        << heading;
    EXPECT_EQ(xsm[1], wantX) << "heading " << heading;
    EXPECT_EQ(ysm[1], wantY) << "heading " << heading;
  }
  // Exhaust at heading 30.3: cos(120.3) times a distance just under 23.785
  // is a hair above -12 in double; with 120.3 rounded to single it is below.
  Fresh();
  Player(100, 200);
  rot[1] = 30.3f;
  shiprotspeed[1] = 0;
  pt::QueueRndFractions({0.37846235238625175, 0.0, 0.5, 0.5});
  Frame();
  ASSERT_EQ(LiveParticles(), 1);
  EXPECT_EQ(effect_posx[1], 100 - 11);
}

TEST_F(ShipUpdateTest, SidewaysThrustMovesTheShipFromTheNextFrame) {
  Player(50, 60);
  pt::InjectKeyDown(KEY_D);
  Frame();
  EXPECT_FLOAT_EQ(x[1], 50) << "the first frame of D does not move the ship";
  EXPECT_NEAR(xsm[1], 0.013, 1e-6) << "pushed right of heading 0";
  EXPECT_NEAR(ysm[1], 0, 1e-6);
  Frame();
  EXPECT_NEAR(x[1], 50 + 0.013 / 1.01, 1e-4);

  // A pushes left; the push is ten times the engine's thrust.
  pt::InjectKeyUp(KEY_D);
  pt::InjectKeyDown(KEY_A);
  for (int engine = 1; engine <= 4; engine++) {
    Fresh();
    Player(50, 60);
    dvig[1] = engine;
    Frame();
    EXPECT_EQ(xsm[1], static_cast<float>(Sin(-90.0) * (dvigsp[engine] * 10))) << engine;
  }
}

// With the pointer straight below the centre, good is the heading itself, so
// the heading picks the turn command and the brakes.
TEST_F(ShipUpdateTest, TurningBrakesAndTheHalfTurnCorrection) {
  const struct {
    const char* what;
    float heading, rotspeed, unit;
    float expectRotspeed, expectHeading;
  } cases[] = {
      {"179.5 plus 1 wraps", 179.5f, 1.06f, 0, 1, -179.5f},
      {"-179.5 minus 1 wraps", -179.5f, -1.06f, 0, -1, 179.5f},
      {"exactly 180 stays", 180, 0, 0, 0, 180},
      {"exactly -180 stays", -180, 0, 0, 0, -180},
      {"no brake: the unit/6 is added", 90, 3, 0.6f, (3 + 0.6f / 6) / 1.06f, NAN},
      {"wide brake below 1.2: added", 5, 1.1f, 0.6f, (1.1f + 0.6f / 6) / 1.06f, NAN},
      {"wide brake at 1.2: nothing added", 5, 1.2f, 0.6f, 1.2f / 1.06f, NAN},
      {"wide brake at -1.2: nothing added", 5, -1.2f, 0.6f, -1.2f / 1.06f, NAN},
      {"narrow brake halves", 0.5f, 2, 0.6f, 2.0f / 2 / 1.06f, NAN},
  };
  for (const auto& c : cases) {
    Fresh();
    Player();
    rot[1] = c.heading;
    rotspeed[1] = c.rotspeed;
    shiprotspeed[1] = c.unit;
    Frame();
    EXPECT_FLOAT_EQ(rotspeed[1], c.expectRotspeed) << c.what;
    if (!std::isnan(c.expectHeading)) {
      EXPECT_FLOAT_EQ(rot[1], c.expectHeading) << c.what;
    }
  }
}

// ---- Exhaust ----

TEST_F(ShipUpdateTest, ExhaustOnlyStrictlyInsideTheScreen) {
  const struct {
    float sx, sy;
    bool puff;
  } cases[] = {{0, 300, false},   {1024, 300, false}, {500, 0, false},
               {500, 768, false}, {0.5f, 300, true},  {1023.5f, 767.5f, true}};
  for (const auto& c : cases) {
    Fresh();
    Player(100, 200);
    // Only the ships that should puff get a speed, so the others stay exactly
    // on the screen edge after their move.
    speed[1] = c.puff ? 0.06f : 0;
    globalx = c.sx - 100;
    globaly = c.sy - 200;
    pt::QueueRndFractions({0.0, 0.99, 0.0, 0.99});
    const auto before = pt::RndDraws();
    shipsdo();
    EXPECT_EQ(LiveParticles(), c.puff ? 1 : 0) << c.sx << "," << c.sy;
    EXPECT_EQ(pt::RndDraws() - before, c.puff ? 4u : 0u);
    if (!c.puff) continue;
    // Heading 0: the puff sits straight behind, that is below the ship, at
    // the second distance drawn (29.9, cut to 29); the first one (20) goes to x.
    EXPECT_EQ(effect_posx[1], 100);
    EXPECT_EQ(effect_posy[1], static_cast<int>(y[1] + 29.0f));
    EXPECT_FLOAT_EQ(effect_size[1], speed[1] / 1.2f);
    EXPECT_EQ(effect_image[1], 1);
    EXPECT_EQ(effect_start_life[1], 30);
    EXPECT_EQ(effect_blend[1], LIGHTBLEND);
    EXPECT_EQ(effect_umen[1], 1) << "shrinking with age";
    EXPECT_EQ(effect_alpha_um[1], 1);
    EXPECT_EQ(effect_vikid[1], 0);
    EXPECT_FLOAT_EQ(effect_dvig_y[1], -1.5f);
    EXPECT_FLOAT_EQ(effect_dvig_x[1], 1.47f);
  }
}

// The screen test is made on the position after this frame's move.
TEST_F(ShipUpdateTest, ExhaustTestsThePositionAfterTheMove) {
  const struct {
    float sx, vx;
    bool puff;
  } cases[] = {{-0.5f, 1.01f, true},
               {0.5f, -1.01f, false},
               {1024.5f, -1.01f, true},
               {1023.5f, 1.01f, false}};
  for (const auto& c : cases) {
    Fresh();
    Player(100, 200);
    xsm[1] = c.vx;  // damped to 1 before the move
    globalx = c.sx - 100;
    globaly = 300 - 200;
    shipsdo();
    EXPECT_EQ(LiveParticles(), c.puff ? 1 : 0) << "from " << c.sx << " moving " << c.vx;
  }
}

TEST_F(ShipUpdateTest, TurretOnScreenPuffsSizeZeroEveryFrame) {
  Player();
  Ship(2, 100, 100, 6, 0, 1);
  inter4[2] = 1;
  for (int f = 1; f <= 3; f++) {
    Frame();
    int turretPuffs = 0;
    for (int i = 1; i <= EFFECT_LAST; i++)
      if (effect_line[i] == 1 && effect_size[i] == 0 && std::abs(effect_posx[i] - 100) <= 30)
        turretPuffs++;
    EXPECT_EQ(turretPuffs, f);
  }
}

// ---- Drawing ----

TEST_F(ShipUpdateTest, ImmobileShipsFirstThenMobileAtTheirAlpha) {
  Player(0, 0);
  rot[1] = 30;
  shiprotspeed[1] = 0;  // keeps the heading for the check
  prozr[1] = 0.5f;
  Ship(2, 300, -100, 6, 0);
  raz[2] = 270;
  rot[2] = 45;
  SetBlend(ALPHABLEND);
  SetAlpha(0.8);
  Frame();

  std::vector<pt::DrawCall> ships;
  for (const pt::DrawCall& c : calls(pt::DrawOp::Image))
    if (c.handle == kHull1 || c.handle == kHull6 || c.handle == kPlinth6) ships.push_back(c);
  ASSERT_EQ(ships.size(), 3u);
  const struct {
    ObjectHandle handle;
    double x, y, scale, rotation, alpha;
  } want[] = {
      {kPlinth6, 812, 284, 270.0f / 500, 0, 0.8},  // turret: the alpha in force
      {kHull6, 812, 284, 270.0f / 700, 45, 0.8},   // the heading of the last frame
      {kHull1, 512, 384, 230.0f / 700, 30, 0.5},
  };
  for (int i = 0; i < 3; i++) {
    EXPECT_EQ(ships[i].handle, want[i].handle) << i;
    EXPECT_DOUBLE_EQ(ships[i].x, want[i].x) << i;
    EXPECT_DOUBLE_EQ(ships[i].y, want[i].y) << i;
    EXPECT_FLOAT_EQ(ships[i].scaleX, want[i].scale) << i;
    EXPECT_FLOAT_EQ(ships[i].scaleY, want[i].scale) << i;
    EXPECT_FLOAT_EQ(ships[i].rotation, want[i].rotation) << i;
    EXPECT_FLOAT_EQ(ships[i].alpha, want[i].alpha) << i;
    EXPECT_EQ(ships[i].blend, ALPHABLEND) << i;
  }
  const pt::DrawState s = pt::CurrentDrawState();
  EXPECT_FLOAT_EQ(s.alpha, 0.5) << "the last mobile ship's prozr";
  ExpectDrawState(s, {.blend = ALPHABLEND, .scaleX = 1, .scaleY = 1, .rotation = 0});
}

TEST_F(ShipUpdateTest, AlphaLeftBehindIsClampedOrUntouched) {
  Player();
  prozr[1] = -0.3f;  // mid-fade
  SetAlpha(0.8);
  Frame();
  EXPECT_EQ(pt::CurrentDrawState().alpha, 0);

  exist[1] = 0;  // no mobile ship at all
  SetAlpha(0.8);
  Frame();
  EXPECT_FLOAT_EQ(pt::CurrentDrawState().alpha, 0.8);
}

}  // namespace
