// Bullets: every shot of the battle, and the only source of damage.
#include <algorithm>

#include "game/fastpaths.h"
#include "game/game.h"
#include "game/shipgrid.h"

static constexpr float kMuzzleDistance = 20;
static constexpr float kHitHalfSize = 32;
static constexpr float kCellStep = 0.2f;
static constexpr int kBulletCells = 4;

// The highest free slot; 0 when every slot is live, so a shot into a full
// pool takes over the bullet in slot 0, which vanishes without its end.
static int free_bullet_slot() {
  int kud = 0;
  for (int i = 0; i < BULLET_SLOTS; i++)
    if (bulex[i] == 0) kud = i;
  return kud;
}

static float barrel_offset(int stvol) {
  if (stvol == 1) return 30;
  if (stvol == 2) return -30;
  return 0;
}

void shoot(int tip, float bx, float by, float bugiol, int stvol, int streli) {
  ugas = 0;
  int kud = free_bullet_slot();
  ugas = barrel_offset(stvol);
  bulex[kud] = 1;
  // The barrel offset moves only the muzzle: a volley flies parallel to the
  // heading, each bullet with its own spread. The angle is formed in double,
  // as the flight step forms its course; only the position is stored single.
  const double muzzle = static_cast<double>(bugiol) + ugas;
  bulx[kud] = static_cast<float>(bx + kMuzzleDistance * Sin(muzzle));
  buly[kud] = static_cast<float>(by - kMuzzleDistance * Cos(muzzle));
  int s = bulletrand[tip];
  float kus = static_cast<float>((Rnd(10 * s) - 5 * s) / 10);
  bulrazor[kud] = bugiol + kus;
  bulspeed[kud] = Bulletspeed[tip];
  bultip[kud] = tip;
  bultime[kud] = Bullettime[tip];
  bulkadr[kud] = 0;
  bulpusk[kud] = streli;
  bulatach[kud] = static_cast<int>(Bulletkill[tip] + Rnd(Bulletrnd[tip]));
}

// The course is formed in double like the rest of the sine and cosine
// terms, as the ship update forms its side angles; only the sums are stored
// in single precision.
static void flight_step(int i) {
  const double course = static_cast<double>(bulrazor[i]) - 90;
  bulx[i] = static_cast<float>(bulx[i] + Cos(course) * bulspeed[i]);
  buly[i] = static_cast<float>(buly[i] + Sin(course) * bulspeed[i]);
}

static void start_bullet_animation(int i) {
  makeanim(static_cast<int>(bulx[i]), static_cast<int>(buly[i]), static_cast<int>(bulrazor[i]),
           bulletanim[bultip[i]]);
}

// A fixed 64 by 64 square about the ship's centre whatever its size, strict
// on every side.
static bool inside_square(int i, int ship) {
  return x[ship] - kHitHalfSize < bulx[i] && bulx[i] < x[ship] + kHitHalfSize &&
         y[ship] - kHitHalfSize < buly[i] && buly[i] < y[ship] + kHitHalfSize;
}

static bool touches(int i, int ship) {
  return exist[ship] == 1 && ship != bulpusk[i] && inside_square(i, ship);
}

static void hit_ship(int i, int ship) {
  if (bulletskvoz[bultip[i]] == 0)
    bultime[i] = 0;
  else
    start_bullet_animation(i);
  life[ship] -= bulatach[i];
}

// No faction test: a bullet hurts (or heals) friend and foe alike, and every
// ship whose square holds it in this frame. The plain scan, and the
// reference for the indexed test below.
static void hit_ships_scan(int i) {
  for (int ship = 1; ship < SHIP_SLOTS; ship++)
    if (touches(i, ship)) hit_ship(i, ship);
}

// The index's cells that may hold a ship whose square holds the bullet; the
// margin covers the rounding of the square's sides. Hitting changes nothing
// that the test reads, so the ships hit can be found first and then hit in
// slot order, as the scan hits them (a piercing bullet starts its
// animations in that order).
static void hit_ships_indexed(int i) {
  using shipgrid::grid;
  static int touched[SHIP_SLOTS];
  if (!grid.valid) shipgrid::build();
  constexpr double reach = kHitHalfSize + 2;
  int count = 0;
  shipgrid::visit_box(bulx[i] - reach, buly[i] - reach, bulx[i] + reach, buly[i] + reach,
                      [&](int ship) {
                        if (touches(i, ship)) touched[count++] = ship;
                      });
  std::sort(touched, touched + count);
  for (int k = 0; k < count; k++) hit_ship(i, touched[k]);
}

// Ships do not move while the bullets fly, so the index built by the first
// bullet serves them all.
static void hit_ships(int i) {
  if (!reference_scans() && shipgrid::placeable(bulx[i], buly[i]))
    hit_ships_indexed(i);
  else
    hit_ships_scan(i);
}

static void bullet_step(int i) {
  SetRotation(bulrazor[i] - 90);
  flight_step(i);
  bulkadr[i] += kCellStep;
  bulspeed[i] += Bulletusk[bultip[i]];
  if (static_cast<int>(bulkadr[i]) == kBulletCells) bulkadr[i] = 0;
  DrawImage(Bulletim[bultip[i]], bulx[i] + globalx, buly[i] + globaly,
            static_cast<int>(bulkadr[i]));
  bultime[i] -= 1;
  hit_ships(i);
  if (bultime[i] == 0) {
    bulex[i] = 0;
    // The end animation starts one flight step beyond the last drawn position.
    flight_step(i);
    start_bullet_animation(i);
  }
}

void bulldo() {
  shipgrid::drop();  // ships have moved since any earlier index
  SetScale(1, 1);
  for (int i = 0; i < BULLET_SLOTS; i++)
    if (bulex[i] == 1) bullet_step(i);
  SetScale(1, 1);
  SetRotation(0);
  shipgrid::drop();
}
