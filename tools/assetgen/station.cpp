// The base: faction 1's great ring station, where the player docks.
#include <cmath>

#include "art.h"
#include "shipkit.h"

namespace assetgen {
namespace {

// Angles run clockwise from straight up, since screen y grows downward: 0° gives (c.x, c.y - r)
// and 90° gives (c.x + r, c.y).
constexpr float kRad = 3.14159265f / 180;
Vec2 polar(Vec2 c, float r, float deg) {
  return {c.x + r * std::sin(deg * kRad), c.y - r * std::cos(deg * kRad)};
}

// Places four arrays on the diagonals, at a = 45, 135, 225 and 315 degrees. Each array's boom and
// panels are laid out pointing straight up from c, then turned by a.
void solar_arrays(Hull& h, Vec2 c, const Palette& p) {
  Material cells{rgb255(30, 44, 92), 0.9f, 60, 0.05f};
  for (int k = 0; k < 4; ++k) {
    float a = 45 + 90 * k;
    // Each array is a boom with two panels, laid out along the diagonal.
    Poly boom = rotate(rect(c.x - 4, c.y - 272, c.x + 4, c.y - 226), c, a);
    h.part(boom, metal_of(p), 2, 3, 2);
    for (float side : {-1.0f, 1.0f}) {
      Poly panel = rotate(rect(c.x + side * 8, c.y - 270, c.x + side * 40, c.y - 232), c, a);
      // Rebuilds the left panel with its smaller x first. The span is the same as the side-scaled
      // rect, but its corners come in ascending order.
      if (side < 0) panel = rotate(rect(c.x - 40, c.y - 270, c.x - 8, c.y - 232), c, a);
      h.part(panel, cells, 2, 1.5f, 1.5f);
      // Each panel is 270 - 232 = 38 units tall. Grooves at 9.5, 19 and 28.5 below its top split
      // it into four equal cells.
      for (int g = 1; g < 4; ++g) {
        float y = c.y - 270 + g * 9.5f;
        Poly line = rotate({{c.x + side * 8, y}, {c.x + side * 40, y}}, c, a);
        h.groove(line[0], line[1], 1, 0.5f);
      }
    }
  }
}

void ring(Hull& h, Vec2 c, const Palette& p) {
  // The ring is a band from radius 178 to 226, made of 160 segments, with a trim stripe at
  // 214..222 near its outer edge.
  h.part(arc_band(c.x, c.y, 178, 226, 0, 360, 160), paint_of(p), 6, 10, 9);
  h.paint(arc_band(c.x, c.y, 214, 222, 0, 360, 160), p.trim);
  for (int k = 0; k < 24; ++k)
    h.groove(polar(c, 180, 15.0f * k), polar(c, 224, 15.0f * k), 1.8f, 1.4f);
  // Habitat blocks on the ring with rows of lit windows.
  for (int k = 0; k < 8; ++k) {
    // Blocks are centred at 22.5 + 45k and span ±9°, so eight of them share the ring evenly.
    float a = 22.5f + 45 * k;
    h.part(arc_band(c.x, c.y, 186, 210, a - 9, a + 9, 12), paint_of(p), 14, 5, 3);
    for (float r : {192.0f, 200.0f})
      h.emit(arc_band(c.x, c.y, r, r + 2.5f, a - 7, a + 7, 12), rgb255(255, 220, 150), 0.9f);
  }
  // Sixteen beacons sit on the outer rim (radius 226), one every 22.5°, starting at 11.25°.
  for (int k = 0; k < 16; ++k) h.beacon(polar(c, 226, 11.25f + 22.5f * k), 2.2f, p.light);
}

void hub(Hull& h, Vec2 c, const Palette& p) {
  for (int k = 0; k < 4; ++k) {
    // Each spoke runs from radius 80 to 182 and is turned by 0, 90, 180 or 270°. It passes the
    // ring's inner edge at 178, so the hub and ring join.
    Poly spoke = rotate(rect(c.x - 12, c.y - 182, c.x + 12, c.y - 80), c, 90.0f * k);
    h.part(spoke, metal_of(p), 4, 8, 6);
    h.emit(rotate(rect(c.x - 2, c.y - 176, c.x + 2, c.y - 90), c, 90.0f * k), p.light, 0.7f);
  }
  h.part(regular(c.x, c.y, 110, 12, 15), metal_of(p), 6, 8, 8);
  h.plates(regular(c.x, c.y, 102, 12, 15), 18, 18, 0.6f);
  h.dome(ellipse(c.x, c.y, 84, 84, 96), paint_of(p), 14, 20);
  h.paint(arc_band(c.x, c.y, 70, 76, 0, 360, 96), p.trim);
  for (int k = 0; k < 8; ++k)
    h.groove(polar(c, 40, 45.0f * k + 22.5f), polar(c, 82, 45.0f * k + 22.5f), 1.6f, 1.2f);
  // The docking bay: a lit mouth in the middle of the hub.
  h.part(ellipse(c.x, c.y, 34, 34, 64), metal_of(p), 26, 2, 3);
  h.emit(ellipse(c.x, c.y, 24, 24, 64), p.engine * 0.7f, 1);
  h.emit(arc_band(c.x, c.y, 28, 31, 0, 360, 64), p.light, 0.9f);
  h.halo(c, 40, 40, p.engine, 0.5f);
}

}  // namespace

// Canvas 560 square with c at its middle. The farthest panel corner, (40, 270) from c, lies √(1600
// + 72900) ≈ 273 away, inside the 280 half-width.
Image station_picture() {
  const Palette& p = faction_palette(1);
  Hull h(560, 560, 801);
  Vec2 c{280, 280};
  solar_arrays(h, c, p);
  ring(h, c, p);
  hub(h, c, p);
  return h.render();
}

}  // namespace assetgen
