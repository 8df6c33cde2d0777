// Ship control: the player's input for slot 1 and the computer pilot for
// every other slot. Both only fill the command set of the ship being updated
// (and the pilot's own fields); shipsdo acts on the commands afterwards.
#include <cmath>
#include <cstdlib>

#include "game/fastpaths.h"
#include "game/game.h"
#include "game/shipgrid.h"

namespace {

constexpr int kFirstSlot = 1;
constexpr int kLastSlot = SHIP_SLOTS - 1;

constexpr int kSearchRange = 2000;    // enemies farther than this are not noticed
constexpr int kWaypointRange = 5000;  // immobile ships that may anchor a waypoint
constexpr int kArrival = 80;          // half-side of the arrival square
constexpr int kAimedAngle = 160;      // |kon| above this: the nose is on the aim point

// The player's ship is always drawn at the centre of the screen, so the
// pointer is measured against that point, not against the ship's world place.
constexpr float kScreenCentreX = 512;
constexpr float kScreenCentreY = 384;

// Ships drift across the whole plane, so the distance must hold at any
// distance. A truncated offset is a whole number of at most 24 significant
// bits (it comes from a float), so its square is exact in double and the sum
// of the two squares is rounded once: the same root as from an exact integer
// sum, without overflow, and no conversion to int that could overflow.
double ship_distance(int from, int to) {
  const double kx = std::trunc(static_cast<double>(x[to] - x[from]));
  const double ky = std::trunc(static_cast<double>(y[to] - y[from]));
  return std::trunc(std::sqrt(kx * kx + ky * ky));
}

// The turn command for a signed angle uz: toward the shorter way, and none
// within a degree of straight away.
int turn_command(int uz) {
  if (uz > 1) return 1;
  if (uz < -1) return -1;
  return 0;
}

bool has_target(int ships) {
  const int t = isp1[ships];
  return t >= kFirstSlot && t <= kLastSlot && exist[t] == 1;
}

// ---- The player's control of slot 1 ----

void player_control() {
  const float mx = static_cast<float>(MouseX());
  const float my = static_cast<float>(MouseY());
  good = ugol(mx, my, kScreenCentreX, kScreenCentreY, rot[1], 1);
  rotate = turn_command(good);
  // Both brakes look at good near 0, that is with the nose pointing away from
  // the pointer; the players learned to fly with that, so it stays.
  if (good > -8 && good < 8) hardraz = 1;
  if (good > -1.5 && good < 1.5) rotmraz = 1;
  if (MouseDown(MOUSE_LEFT) == 1) fire = 1;
  if (KeyDown(KEY_TAB)) sest = 1;
  if (KeyDown(KEY_W)) move = 1;
  if (KeyDown(KEY_S)) move = -1;
  if (KeyDown(KEY_D)) drag = 1;
  if (KeyDown(KEY_A)) drag = -1;
}

// ---- The computer pilot ----

// The nearest enemy closer than the search range; on a tie the lower slot
// keeps it. Nothing found leaves the old target, however far it has gone.
// The plain scan, and the reference for the indexed search below.
void search_target_scan(int ships) {
  int best = 0;
  double best_distance = kSearchRange;
  for (int s = kFirstSlot; s <= kLastSlot; s++) {
    if (exist[s] != 1 || fraction[s] == fraction[ships]) continue;
    const double d = ship_distance(ships, s);
    if (d < best_distance) {
      best_distance = d;
      best = s;
    }
  }
  if (best != 0) isp1[ships] = best;
}

// Below this many live ships a walk through them all is cheaper than a walk
// through the cells about the pilot.
constexpr int kFewShips = 256;
// Ships in ring r of the index stand at least (r - 1) cells away; past this
// ring every ship is beyond the search range.
constexpr int kLastRing = kSearchRange / shipgrid::kCellSize + 2;
static_assert(2 * kLastRing + 1 <= shipgrid::kSide, "rings must not wrap onto themselves");

// The same choice as the scan: the least distance, and of equal ones the
// lowest slot, whatever order the candidates come in. A ring is skipped only
// when all its ships are farther than the best so far, ties included.
void search_target_indexed(int ships) {
  using shipgrid::grid;
  if (!grid.valid) shipgrid::build();
  int best = 0;
  double best_distance = kSearchRange;
  auto consider = [&](int s) {
    if (exist[s] != 1 || fraction[s] == fraction[ships]) return;
    const double d = ship_distance(ships, s);
    if (d < best_distance || (d == best_distance && s < best)) {
      best_distance = d;
      best = s;
    }
  };
  if (grid.live_count <= kFewShips) {
    for (int i = 0; i < grid.live_count; i++) consider(grid.live[i]);
  } else {
    shipgrid::visit_rings(x[ships], y[ships], kLastRing, consider,
                          [&](double gap) { return gap > best_distance; });
  }
  if (best != 0) isp1[ships] = best;
}

void search_target(int ships) {
  if (in_ship_update() && shipgrid::placeable(x[ships], y[ships]))
    search_target_indexed(ships);
  else
    search_target_scan(ships);
}

// Lead time in frames for the pilot's aiming mode; 0 aims at the target itself.
int lead_frames(int ships, double rasto) {
  const double speed = Bulletspeed[puska[ships]];
  const double usk = Bulletusk[puska[ships]];
  if (inter3[ships] == 1) return static_cast<int>((30 - speed) * 2.2f);
  if (inter3[ships] == 2) {
    const int kur = static_cast<int>(rasto / speed);
    return static_cast<int>(kur - kur * usk * 2);
  }
  return 0;
}

void attack(int ships) {
  const int t = isp1[ships];
  const double rasto = ship_distance(ships, t);
  // Thrust goes by the target's slot number; that is how these pilots have
  // always behaved, and the battles are tuned around it.
  if (t > 200) move = -1;
  if (t < 50) move = 1;
  int aimx = static_cast<int>(x[t]);
  int aimy = static_cast<int>(y[t]);
  if (inter3[ships] == 1 || inter3[ships] == 2) {
    const int kur = lead_frames(ships, rasto);
    aimx = static_cast<int>(static_cast<double>(x[t]) + static_cast<double>(xsm[t]) * kur);
    aimy = static_cast<int>(static_cast<double>(y[t]) + static_cast<double>(ysm[t]) * kur);
  }
  const int kon = ugol(aimx, aimy, x[ships], y[ships], rot[ships], 1);
  rotate = turn_command(kon);
  if (std::abs(kon) > kAimedAngle) fire = 1;
}

// Each immobile ship in range gets a one-in-five chance to anchor the
// waypoint; every later one may take it over, so the last chosen wins.
void waypoint_near_immobile(int ships) {
  for (int s = kFirstSlot; s <= kLastSlot; s++) {
    if (exist[s] != 1 || dvig[s] != 0) continue;
    if (ship_distance(ships, s) >= kWaypointRange) continue;
    const int ko = static_cast<int>(Rnd(5));
    if (ko != 1) continue;
    const int ox = static_cast<int>(Rnd(1000) - 500);
    const int oy = static_cast<int>(Rnd(1000) - 500);
    metkax[ships] = static_cast<int>(static_cast<float>(ox) + x[s]);
    metkay[ships] = static_cast<int>(static_cast<float>(oy) + y[s]);
    isp2[ships] = 1;
  }
}

void choose_waypoint(int ships) {
  if (inter4[ships] == 0) waypoint_near_immobile(ships);
  if (isp2[ships] == 0) {
    isp2[ships] = 1;
    metkax[ships] = static_cast<int>(x[ships] + Rnd(5000) - 2500);
    metkay[ships] = static_cast<int>(y[ships] + Rnd(5000) - 2500);
  }
}

void travel(int ships) {
  rotate = ugol(metkax[ships], metkay[ships], x[ships], y[ships], rot[ships], 0);
  move = 1;
  const float mx = static_cast<float>(metkax[ships]);
  const float my = static_cast<float>(metkay[ships]);
  if (x[ships] > mx - kArrival && x[ships] < mx + kArrival && y[ships] > my - kArrival &&
      y[ships] < my + kArrival)
    isp2[ships] = 0;
}

void patrol(int ships) {
  isp1[ships] = 0;
  if (isp2[ships] == 0)
    choose_waypoint(ships);  // no commands in the frame a waypoint is chosen
  else
    travel(ships);
}

void pilot(int ships) {
  const int di = static_cast<int>(Rnd(12));
  if (di == 1) search_target(ships);
  if (has_target(ships))
    attack(ships);
  else
    patrol(ships);
}

}  // namespace

// The fold is 359, not 360: 181 gives -178. Turrets and pilots have always
// aimed with it, and changing it would shift every aim by a degree.
int wrapvalue(float value) {
  while (value > 180 || value < -180) {
    if (value < -180) value = value + 359;
    if (value > 180) value = value - 359;
  }
  return static_cast<int>(value);
}

// uz is +-180 with the nose on the point and 0 with the nose straight away
// from it, positive when the point lies clockwise of the heading.
int ugol(float xt, float yt, float x2, float y2, float imugol, int vich) {
  const float Cudx = xt - x2;
  const float Cudy = yt - y2;
  const int razik = wrapvalue(static_cast<float>(-ATan2(Cudx, Cudy)));
  const int uz = wrapvalue(imugol - static_cast<float>(razik));
  if (vich != 0) return uz;
  return turn_command(uz);
}

void shipcontrol(int ships) {
  if (ships == 1)
    player_control();
  else
    pilot(ships);
}
