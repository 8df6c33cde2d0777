// Faction 3: grown rather than built: rounded teal shells, lime seams and
// green-white engines.
#include <cmath>

#include "ships.h"
#include "shipkit.h"

namespace assetgen {

// A heavy beetle: an oval shell split down the middle, mandibles around the gun.
Image faction3_beetle() {
  const Palette& p = faction_palette(3);
  const float cx = 160;
  Hull h(320, 340, 303);
  Material paint = paint_of(p), trim = trim_of(p), metal = metal_of(p);

  // Side pods and legs under the shell.
  for (float y : {130.0f, 190.0f, 250.0f})
    pair_part(h, {{200, y}, {262, y - 14}, {270, y - 2}, {206, y + 20}}, cx, metal, 2, 4, 3);
  pair_dome(h, smooth({{230, 140}, {260, 150}, {268, 230}, {254, 290}, {232, 280}, {226, 200}}), cx,
            trim, 4, 9);
  h.emit(ellipse(cx + 98, 220, 4, 30), p.light * 0.7f);
  h.emit(ellipse(cx - 98, 220, 4, 30), p.light * 0.7f);

  // Mandibles.
  Poly mandible = {{172, 70}, {196, 40}, {206, 20}, {212, 50}, {204, 92}, {186, 100}};
  pair_part(h, mandible, cx, metal, 6, 6, 4);
  barrel(h, {cx, 26}, 56, 8, p, 20);

  // The shell: two domed halves with a glowing seam between.
  Poly shell = {{161, 60}, {196, 72}, {226, 120}, {236, 200}, {224, 268}, {196, 306}, {161, 316}};
  pair_dome(h, smooth(shell), cx, paint, 8, 22);
  h.emit(rect(cx - 1.5f, 70, cx + 1.5f, 310), p.light, 0.9f);
  for (float y : {120.0f, 180.0f, 240.0f}) {
    h.groove({cx + 4, y}, {cx + 60, y + 24}, 1.8f, 1.4f);
    h.groove({cx - 4, y}, {cx - 60, y + 24}, 1.8f, 1.4f);
  }
  pair_paint(h, {{190, 90}, {212, 112}, {206, 120}, {186, 100}}, cx, p.trim);
  pair_paint(h, {{222, 200}, {232, 206}, {224, 262}, {214, 258}}, cx, p.trim, 0.8f);
  // Spots that glow through the shell.
  for (auto [x, y] : {std::pair{188.0f, 150.0f}, {204.0f, 186.0f}, {196.0f, 232.0f}}) {
    h.emit(ellipse(x, y, 5, 5, 16), p.light, 0.8f);
    h.emit(ellipse(2 * cx - x, y, 5, 5, 16), p.light, 0.8f);
  }
  h.glass(ellipse(cx, 86, 14, 10), p.glass, 28, 5);
  nozzle(h, {cx + 20, 312}, 10, p, 12, 34);
  nozzle(h, {cx - 20, 312}, 10, p, 12, 34);
  return h.render();
}

// A manta: a wide ray with a gun on each wing and one in the middle.
Image faction3_manta() {
  const Palette& p = faction_palette(3);
  const float cx = 200;
  Hull h(400, 370, 305);
  Material paint = paint_of(p), trim = trim_of(p), metal = metal_of(p);

  Poly wing = {{200, 90},  {260, 110}, {330, 170}, {386, 250}, {372, 266},
               {320, 252}, {262, 270}, {226, 310}, {200, 312}};
  h.dome(smooth(mirror_x(wing, cx), 2), paint, 2, 16);
  // Lime leading edges and glowing veins.
  pair_paint(h,
             {{214, 94},
              {260, 110},
              {330, 170},
              {386, 250},
              {376, 252},
              {324, 184},
              {256, 124},
              {210, 108}},
             cx, p.trim);
  for (auto [a, b] : {std::pair{Vec2{226, 150}, Vec2{330, 226}},
                      {Vec2{222, 190}, Vec2{300, 246}},
                      {Vec2{226, 230}, Vec2{262, 262}}}) {
    pair_groove(h, a, b, cx, 2.4f, 1.6f);
    h.emit(segment(a, b, 1.4f), p.light, 0.7f);
    h.emit(segment({2 * cx - a.x, a.y}, {2 * cx - b.x, b.y}, 1.4f), p.light, 0.7f);
  }
  // Wing guns on pylons, and the cephalic fins either side of the nose gun.
  pair_part(h, {{282, 120}, {300, 120}, {304, 200}, {280, 200}}, cx, metal, 12, 5, 3);
  barrel(h, {cx + 92, 78}, 70, 7, p, 16);
  barrel(h, {cx - 92, 78}, 70, 7, p, 16);
  pair_part(h, {{206, 66}, {232, 40}, {240, 52}, {228, 110}, {208, 114}}, cx, trim, 10, 6, 4);
  barrel(h, {cx, 30}, 60, 8, p, 24);

  Poly body = mirror_x({{200, 70}, {218, 90}, {226, 160}, {222, 260}, {210, 330}, {200, 350}}, cx);
  h.dome(smooth(body), paint, 10, 18);
  h.glass(ellipse(cx, 120, 10, 22), p.glass, 30, 6);
  nozzle(h, {cx + 34, 290}, 10, p, 16, 30);
  nozzle(h, {cx - 34, 290}, 10, p, 16, 30);
  nozzle(h, {cx, 328}, 9, p, 24, 30);
  h.beacon({cx + 180, 256}, 2, p.light);
  h.beacon({cx - 180, 256}, 2, p.light);
  return h.render();
}

}  // namespace assetgen
