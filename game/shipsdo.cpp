// The ship update: every frame each live ship dies, docks, fires, moves,
// turns, smokes and is drawn, in that order, one ship after the other.
#include <cmath>

#include "game/fastpaths.h"
#include "game/game.h"

namespace {

constexpr int kFirstSlot = 1;
constexpr int kLastSlot = SHIP_SLOTS - 1;
constexpr int kScreenW = 1024;
constexpr int kScreenH = 768;

constexpr int kExplosionAnim = 3;
constexpr int kExhaustImage = 1;
constexpr float kFadeStep = 0.008f;
constexpr int kHearingRange = 2000;  // shots farther from the followed ship are silent

float screen_x(int s) { return x[s] + globalx; }
float screen_y(int s) { return y[s] + globaly; }

// Plinth unturned beneath, hull or turret top turned by the heading above.
void draw_ship(int s) {
  SetRotation(0);
  SetScale(raz[s] / 500, raz[s] / 500);
  const int plinth = botom[shiptip[s]];
  if (plinth > 0) DrawImage(plinth, screen_x(s), screen_y(s), 0);
  SetScale(raz[s] / 700, raz[s] / 700);
  SetRotation(rot[s]);
  DrawImage(shipim[shiptip[s]], screen_x(s), screen_y(s), 0);
}

// Turrets and bases go first so that everything that moves lies over them.
void draw_immobile_ships() {
  for (int s = kFirstSlot; s <= kLastSlot; s++)
    if (exist[s] == 1 && dvig[s] == 0) draw_ship(s);
}

void clear_commands() { rotate = move = drag = fire = sest = hardraz = rotmraz = 0; }

void explode(int s) {
  exist[s] = 0;
  const int xi = static_cast<int>(x[s]);
  const int yi = static_cast<int>(y[s]);
  makeanim(xi, yi, static_cast<int>(Rnd(360)), kExplosionAnim);
  const int count = static_cast<int>(Rnd(5) + 5);
  for (int i = 0; i < count; i++) {
    const int image = static_cast<int>(2 + Rnd(3));
    const float size = static_cast<float>((Rnd(8) + 4) / 30);
    const float dvigy = static_cast<float>(Rnd(10) - 5);
    const float dvigx = static_cast<float>(Rnd(10) - 5);
    make_effect(xi, yi, dvigx, dvigy, size, 60, image, 0, 4, 0, ALPHABLEND);
  }
}

// A slow enough ship may dock at any base of its faction, however far away;
// the base in the highest slot wins.
void dock_request(int s) {
  if (sest != 1) return;
  const float vx = xsm[s], vy = ysm[s];
  const bool slow = std::sqrt(static_cast<double>(vx * vx + vy * vy)) < 0.5;
  for (int b = kFirstSlot; b <= kLastSlot; b++) {
    if (exist[b] == 1 && base[b] == 1 && fraction[b] == fraction[s] && slow) {
      propal[s] = 1;
      propalv[s] = b;
    }
  }
}

// The ship holds still in its controls while it fades out into the base or
// back in; it still drifts, turns on its damping and smokes.
void docking_fades(int s) {
  if (propal[s] == 1) {
    if (prozr[s] > -0.5f) prozr[s] = prozr[s] - kFadeStep;
    clear_commands();
    if (prozr[s] < -0.4f) inbild[s] = 1;
  }
  if (propal[s] == 2) {
    if (prozr[s] < 1.5f) prozr[s] = prozr[s] + kFadeStep;
    clear_commands();
    if (prozr[s] > 1) {
      propal[s] = 0;
      propalv[s] = 0;
    }
  }
}

// Loudness falls off with the distance to the followed ship; a ring keeps
// the last hundred channels so that the game never waits for one. The
// distance holds however far apart the ships have drifted, as the pilots'
// does: each offset is cut to a whole number of at most 24 significant bits
// (it comes from a float), so its square is exact in double, and nothing is
// converted to an int that could overflow.
void shot_sound(int s) {
  const double kux = std::trunc(static_cast<double>(x[control] - x[s]));
  const double kuy = std::trunc(static_cast<double>(y[control] - y[s]));
  const double rasto = std::trunc(std::sqrt(kux * kux + kuy * kuy));
  if (rasto >= kHearingRange) return;
  float goik = static_cast<float>(kHearingRange - rasto) / kHearingRange - 0.8f;
  if (goik < 0) goik = 0;
  // A sound that cannot start gives channel 0, on which every call does
  // nothing; the ring still moves on.
  const ObjectHandle channel = CueSound(bulletsound[puska[s]]);
  chanel[ichanel] = channel;
  SetChannelVolume(channel, goik);
  ResumeChannel(channel);
  ichanel = ichanel + 1;
  if (ichanel > CHANNEL_RING - 1) ichanel = 0;
}

void reload_and_fire(int s) {
  if (perez[s] > 0) perez[s] = perez[s] - 1;
  const int barrels = lstvolov[shiptip[s]];
  if (perez[s] != 0 || fire != 1 || barrels <= 0) return;
  perez[s] = bulletperez[puska[s]];
  // Every barrel fires from where the ship stands before this frame's move.
  const float xty = x[s], yty = y[s], rasarot = rot[s];
  shot_sound(s);
  if (barrels == 1) {
    shoot(puska[s], xty, yty, rasarot, 3, s);  // barrel 3 is the nose
    return;
  }
  for (int b = 1; b <= barrels; b++) shoot(puska[s], xty, yty, rasarot, b, s);
}

void thrust_and_move(int s) {
  const float push = dvigsp[dvig[s]];
  if (move == 1) speed[s] = speed[s] + push;
  if (move == -1) speed[s] = speed[s] - push;
  speed[s] = speed[s] / 1.022f;
  xsm[s] = static_cast<float>((xsm[s] + Sin(rot[s]) * speed[s]) / 1.01f);
  ysm[s] = static_cast<float>((ysm[s] - Cos(rot[s]) * speed[s]) / 1.01f);
  x[s] = x[s] + xsm[s];
  y[s] = y[s] + ysm[s];
  ship_moved(s);  // keeps the pilots' index of ships where they stand
}

void push_sideways(int s, double side, float kori) {
  xsm[s] = static_cast<float>(xsm[s] + Sin(side) * kori);
  ysm[s] = static_cast<float>(ysm[s] - Cos(side) * kori);
}

// Applied after the position step, so a strafe shows from the next frame.
void sideways_thrust(int s) {
  const float kori = dvigsp[dvig[s]] * 10;
  const double heading = rot[s];  // the side angles are formed in double
  if (drag == 1) push_sideways(s, heading + 90, kori);
  if (drag == -1) push_sideways(s, heading - 90, kori);
}

void turn(int s) {
  if (rotmraz == 1) {
    rotate = 0;
    rotspeed[s] = rotspeed[s] / 2;
  }
  const float a = shiprotspeed[shiptip[s]] / 6;
  const bool may_accelerate = hardraz == 0 || std::fabs(rotspeed[s]) < 1.2f;
  if (may_accelerate && rotate == 1) rotspeed[s] = rotspeed[s] + a;
  if (may_accelerate && rotate == -1) rotspeed[s] = rotspeed[s] - a;
  rotspeed[s] = rotspeed[s] / 1.06f;
  rot[s] = rot[s] + rotspeed[s];
  if (rot[s] < -180) rot[s] = rot[s] + 360;
  if (rot[s] > 180) rot[s] = rot[s] - 360;
}

// One puff behind every ship on screen; its size follows the thrust speed,
// so a ship at rest gives an invisible one.
void exhaust(int s) {
  const float sx = screen_x(s), sy = screen_y(s);
  if (!(sx > 0 && sx < kScreenW && sy > 0 && sy < kScreenH)) return;
  const double behind = static_cast<double>(rot[s]) + 90;
  const int eff_posx = static_cast<int>(Cos(behind) * (20 + Rnd(10)));
  const int eff_posy = static_cast<int>(Sin(behind) * (20 + Rnd(10)));
  const float dvigy = static_cast<float>((Rnd(6) - 3) / 2);
  const float dvigx = static_cast<float>((Rnd(6) - 3) / 2);
  make_effect(static_cast<int>(x[s] + static_cast<float>(eff_posx)),
              static_cast<int>(y[s] + static_cast<float>(eff_posy)), dvigx, dvigy, speed[s] / 1.2f,
              30, kExhaustImage, 1, 1, 0, LIGHTBLEND);
}

void draw_mobile_ship(int s) {
  if (dvig[s] <= 0) return;
  SetAlpha(prozr[s]);
  draw_ship(s);
}

void update_ship(int s) {
  if (life[s] < 1) {
    explode(s);
    return;
  }
  clear_commands();
  shipcontrol(s);
  dock_request(s);
  docking_fades(s);
  reload_and_fire(s);
  thrust_and_move(s);
  sideways_thrust(s);
  turn(s);
  exhaust(s);
  draw_mobile_ship(s);
}

}  // namespace

void shipsdo() {
  begin_ship_update();
  draw_immobile_ships();
  for (int s = kFirstSlot; s <= kLastSlot; s++)
    if (exist[s] == 1) update_ship(s);
  end_ship_update();
  SetScale(1, 1);
  SetRotation(0);
}
