// The two turrets: a fixed plinth drawn under a top that turns toward its target.
#include <cmath>

#include "art.h"
#include "shipkit.h"

namespace assetgen {
namespace {

constexpr float kRad = 3.14159265f / 180;

// Angles run clockwise from straight up (screen y grows downward): 0° gives (c.x, c.y - r) and 90°
// gives (c.x + r, c.y).
Vec2 polar(Vec2 c, float r, float deg) {
  return {c.x + r * std::sin(deg * kRad), c.y - r * std::cos(deg * kRad)};
}

// Faction 1's plinth: an armoured octagon with a blue ring and corner lights.
Image plinth6() {
  const Palette& p = faction_palette(1);
  Hull h(300, 300, 601);
  Vec2 c{150, 150};
  // An octagon of radius 142 on a 300-pixel canvas centred at 150 leaves 8 pixels of margin.
  h.part(regular(c.x, c.y, 142, 8, 22.5f), metal_of(p), 0, 8, 10);
  h.plates(regular(c.x, c.y, 132, 8, 22.5f), 26, 26, 0.6f);
  h.part(ellipse(c.x, c.y, 100, 100, 96), paint_of(p), 8, 6, 8);
  h.paint(arc_band(c.x, c.y, 88, 96, 0, 360, 96), p.trim);
  // Eight stations at a = 22.5 + 45k. Each puts a groove along a itself, and a bolt and a beacon
  // halfway to the next station, at a + 22.5 = 45, 90, … 360.
  for (int k = 0; k < 8; ++k) {
    float a = 22.5f + 45 * k;
    h.groove(polar(c, 102, a), polar(c, 136, a), 2, 1.5f);
    h.part(ellipse(polar(c, 118, a + 22.5f).x, polar(c, 118, a + 22.5f).y, 7, 7, 20), paint_of(p),
           8, 3, 3);
    h.beacon(polar(c, 132, a + 22.5f), 2.5f, p.light);
  }
  h.part(ellipse(c.x, c.y, 62, 62, 80), metal_of(p), 14, 4, 4);
  // Twelve grooves, one every 30°, run from the inner disc's edge (62) out toward the trim ring at
  // 88.
  for (int k = 0; k < 12; ++k) h.groove(polar(c, 62, 30.0f * k), polar(c, 86, 30.0f * k), 1.6f, 1);
  return h.render();
}

// Faction 1's top: a domed gun house with one long barrel.
Image top6() {
  const Palette& p = faction_palette(1);
  Hull h(220, 300, 602);
  Vec2 c{110, 150};
  pair_part(h, {{140, 120}, {176, 136}, {184, 196}, {160, 214}, {140, 206}}, c.x, metal_of(p), 4, 6,
            5);
  barrel(h, {c.x, 12}, 110, 14, p, 16);
  h.part(rect(c.x - 12, 60, c.x + 12, 100), paint_of(p), 18, 5, 4);
  h.dome(ellipse(c.x, c.y, 56, 60, 80), paint_of(p), 10, 22);
  h.paint(arc_band(c.x, c.y, 46, 52, -50, 50, 30), p.trim);
  // The side grooves end at radius 56 and the rear one at 60, matching the dome's 56 × 60 radii,
  // so each stops on the dome's rim.
  h.groove(polar(c, 30, 90), polar(c, 56, 90));
  h.groove(polar(c, 30, 270), polar(c, 56, 270));
  h.groove(polar(c, 30, 180), polar(c, 60, 180));
  h.glass(ellipse(c.x, c.y - 24, 12, 8), p.glass, 30, 4);
  h.beacon({c.x + 40, c.y + 30}, 2, p.light);
  h.beacon({c.x - 40, c.y + 30}, 2, p.light);
  return h.render();
}

// Faction 2's plinth: a dark hexagon gripped by three orange-edged claws.
Image plinth9() {
  const Palette& p = faction_palette(2);
  Hull h(300, 300, 901);
  Vec2 c{150, 150};
  for (int k = 0; k < 3; ++k) {
    float a = 60 + 120 * k;
    Poly claw = {polar(c, 60, a - 28), polar(c, 140, a - 6), polar(c, 146, a), polar(c, 140, a + 6),
                 polar(c, 60, a + 28)};
    h.part(claw, paint_of(p), 0, 7, 6);
    h.paint({polar(c, 120, a - 10), polar(c, 146, a), polar(c, 120, a + 10)}, p.trim);
    h.groove(polar(c, 70, a), polar(c, 120, a), 2, 1.4f);
  }
  h.part(regular(c.x, c.y, 104, 6, 0), metal_of(p), 4, 8, 8);
  h.plates(regular(c.x, c.y, 96, 6, 0), 20, 20, 0.6f);
  // The inner hexagon is turned 30° against the outer one at 568, so its corners face the outer
  // one's edges.
  h.part(regular(c.x, c.y, 74, 6, 30), paint_of(p), 12, 5, 5);
  h.paint(arc_band(c.x, c.y, 56, 62, 0, 360, 60), p.trim);
  // Six beacons at radius 90, one every 60° from 30°, fall between the outer hexagon (104) and the
  // inner one (74).
  for (int k = 0; k < 6; ++k) h.beacon(polar(c, 90, 60.0f * k + 30), 2.5f, p.light);
  return h.render();
}

// Faction 2's top: a wedge-shaped head with two barrels.
Image top9() {
  const Palette& p = faction_palette(2);
  Hull h(240, 300, 902);
  Vec2 c{120, 150};
  // Two barrels, 30 units either side of the centre line.
  barrel(h, {c.x + 30, 16}, 100, 11, p, 14);
  barrel(h, {c.x - 30, 16}, 100, 11, p, 14);
  Poly head = mirror_x({{120, 70}, {150, 82}, {178, 130}, {182, 190}, {160, 222}, {120, 228}}, c.x);
  h.part(head, paint_of(p), 8, 16, 14);
  h.part(mirror_x({{120, 100}, {140, 110}, {150, 160}, {120, 170}}, c.x), metal_of(p), 22, 5, 4);
  h.paint(mirror_x({{120, 70}, {150, 82}, {156, 92}, {120, 84}}, c.x), p.trim);
  pair_paint(h, {{172, 130}, {180, 136}, {180, 186}, {172, 180}}, c.x, p.trim);
  pair_groove(h, {150, 190}, {176, 196}, c.x);
  h.glass(mirror_x({{120, 118}, {128, 126}, {128, 146}, {120, 150}}, c.x), p.glass, 28, 4);
  return h.render();
}

}  // namespace

// Type 9 gives faction 2's pieces; every other type gives faction 1's.
Image turret_top(int type) { return type == 9 ? top9() : top6(); }
Image turret_plinth(int type) { return type == 9 ? plinth9() : plinth6(); }

}  // namespace assetgen
