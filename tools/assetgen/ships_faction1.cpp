// Faction 1: sleek silver hulls with blue trim, swept wings and twin blue engines.
#include "ships.h"
#include "shipkit.h"

namespace assetgen {

// The player's ship: a swept-wing strike fighter with a gun on each wing
// (its two barrels fire from either side of the nose).
Image faction1_fighter() {
  const Palette& p = faction_palette(1);
  const float cx = 150;
  Hull h(300, 340, 101);
  Material paint = paint_of(p), trim = trim_of(p), metal = metal_of(p);

  // Wings first, so the fuselage sits on top of their roots.
  Poly wing = {{168, 118}, {262, 214}, {284, 250}, {282, 268}, {250, 270}, {172, 262}};
  pair_part(h, wing, cx, paint, 2, 5, 6);
  Poly wing_edge = {{168, 118}, {262, 214}, {284, 250}, {274, 252}, {254, 226}, {170, 146}};
  pair_paint(h, wing_edge, cx, p.trim);
  pair_part(h, {{262, 232}, {290, 258}, {290, 282}, {276, 282}, {264, 262}}, cx, metal, 4, 4,
            3);  // tip pods
  pair_groove(h, {190, 170}, {196, 262}, cx);
  pair_groove(h, {222, 200}, {226, 266}, cx);
  pair_groove(h, {196, 236}, {270, 246}, cx, 1.3f, 0.9f);
  pair_paint(h, {{232, 250}, {262, 252}, {262, 262}, {232, 262}}, cx, p.trim * 0.9f);

  // Wing guns, ahead of the leading edge.
  barrel(h, {cx + 64, 118}, 64, 7, p, 9);
  barrel(h, {cx - 64, 118}, 64, 7, p, 9);

  // Engine pods beside the tail.
  Poly pod = {{164, 196}, {182, 190}, {192, 204}, {192, 300}, {186, 312}, {168, 312}, {164, 300}};
  pair_dome(h, pod, cx, metal, 6, 10);
  pair_groove(h, {166, 250}, {190, 250}, cx, 1.4f, 1.0f);
  pair_paint(h, {{164, 262}, {192, 262}, {192, 272}, {164, 272}}, cx, p.trim);
  nozzle(h, {cx + 28, 306}, 11, p, 12, 34);
  nozzle(h, {cx - 28, 306}, 11, p, 12, 34);

  // The fuselage: a long rounded spine from the needle nose to the tail.
  Poly body = mirror_x(
      {{150, 14}, {158, 34}, {166, 78}, {172, 130}, {175, 200}, {172, 280}, {162, 300}, {150, 304}},
      cx);
  h.dome(body, paint, 8, 16);
  h.paint(mirror_x({{150, 14}, {158, 34}, {161, 50}, {150, 54}}, cx), p.trim);
  h.paint(mirror_x({{150, 150}, {157, 150}, {157, 290}, {150, 290}}, cx), p.trim, 0.85f);
  h.plates(body, 22, 30, 0.5f);
  pair_groove(h, {158, 138}, {168, 138}, cx);
  pair_groove(h, {160, 200}, {174, 200}, cx);
  pair_groove(h, {162, 80}, {166, 130}, cx, 1.2f, 0.8f);
  // Canards by the cockpit.
  pair_part(h, {{168, 96}, {196, 120}, {196, 128}, {170, 124}}, cx, trim, 10, 3, 3);

  h.glass(ellipse(cx, 100, 10, 30), p.glass, 22, 8);
  h.beacon({cx + 64, 114}, 1.8f, p.light);
  h.beacon({cx - 64, 114}, 1.8f, p.light);
  h.beacon({cx + 134, 276}, 2.2f, rgb255(120, 255, 140));
  h.beacon({cx - 134, 276}, 2.2f, rgb255(255, 80, 80));
  return h.render();
}

// A light interceptor: a slim dart with forward-swept fins and a single nose gun.
Image faction1_interceptor() {
  const Palette& p = faction_palette(1);
  const float cx = 130;
  Hull h(260, 340, 107);
  Material paint = paint_of(p), metal = metal_of(p);

  Poly fin = {{150, 200}, {214, 176}, {232, 186}, {222, 200}, {170, 270}, {150, 276}};
  pair_part(h, fin, cx, paint, 2, 5, 5);
  pair_paint(h, {{150, 200}, {214, 176}, {232, 186}, {226, 192}, {158, 212}}, cx, p.trim);
  pair_groove(h, {162, 228}, {210, 196}, cx);
  pair_part(h, {{144, 250}, {176, 278}, {178, 300}, {146, 296}}, cx, metal, 4, 4,
            3);  // tail planes

  Poly body = mirror_x(
      {{130, 12}, {138, 40}, {146, 100}, {150, 180}, {152, 260}, {146, 300}, {130, 312}}, cx);
  h.dome(body, paint, 6, 15);
  h.plates(body, 18, 26, 0.5f);
  h.paint(mirror_x({{130, 12}, {138, 40}, {140, 52}, {130, 54}}, cx), p.trim);
  h.paint(mirror_x({{130, 130}, {140, 130}, {142, 180}, {130, 186}}, cx), p.trim, 0.9f);
  pair_groove(h, {138, 120}, {148, 120}, cx);
  pair_groove(h, {140, 230}, {152, 230}, cx);

  barrel(h, {cx, 4}, 30, 8, p, 18);
  h.part(mirror_x({{130, 270}, {142, 272}, {144, 306}, {130, 310}}, cx), metal, 8, 6, 4);
  nozzle(h, {cx, 306}, 12, p, 12, 40);
  h.glass(ellipse(cx, 90, 8, 24), p.glass, 18, 7);
  h.beacon({cx + 100, 184}, 2, rgb255(120, 255, 140));
  h.beacon({cx - 100, 184}, 2, rgb255(255, 80, 80));
  return h.render();
}

}  // namespace assetgen
