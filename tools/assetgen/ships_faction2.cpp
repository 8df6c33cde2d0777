// Faction 2: crimson armour with orange edges, blades and claws, hot orange engines.
#include <cmath>

#include "ships.h"
#include "shipkit.h"

namespace assetgen {

// A light raider: an arrowhead between two forward blades, one gun in the middle.
Image faction2_raider() {
  const Palette& p = faction_palette(2);
  const float cx = 130;
  Hull h(260, 330, 202);
  Material paint = paint_of(p), metal = metal_of(p);

  // Swept wings ending in down-turned spikes.
  Poly wing = {{150, 150}, {206, 232}, {236, 300}, {214, 292}, {190, 270}, {150, 262}};
  pair_part(h, wing, cx, paint, 2, 5, 5);
  pair_paint(h, {{150, 150}, {206, 232}, {236, 300}, {228, 298}, {198, 244}, {150, 170}}, cx,
             p.trim);
  pair_groove(h, {162, 200}, {196, 262}, cx);
  pair_groove(h, {156, 236}, {204, 258}, cx, 1.3f, 0.9f);

  // The blades reach past the nose.
  Poly blade = {{150, 58}, {162, 18}, {170, 50}, {176, 150}, {166, 176}, {152, 160}};
  pair_part(h, blade, cx, metal, 6, 6, 3);
  pair_paint(h, {{162, 18}, {170, 50}, {176, 150}, {171, 150}, {163, 40}}, cx, p.trim);

  Poly body = mirror_x(
      {{130, 46}, {142, 64}, {154, 120}, {160, 200}, {158, 272}, {146, 296}, {130, 300}}, cx);
  h.part(body, paint, 8, 12, 12);
  // Angular armour plates with dark seams.
  h.part(mirror_x({{130, 150}, {150, 160}, {154, 230}, {130, 240}}, cx), paint, 18, 5, 4);
  h.paint(mirror_x({{130, 200}, {154, 206}, {154, 214}, {130, 208}}, cx), p.trim);
  pair_groove(h, {140, 100}, {152, 150}, cx);
  pair_groove(h, {146, 250}, {158, 262}, cx);

  barrel(h, {cx, 20}, 50, 6, p, 22);
  pair_part(h, {{136, 262}, {156, 266}, {156, 304}, {136, 304}}, cx, metal, 10, 5, 3);
  nozzle(h, {cx + 12, 300}, 9, p, 14, 36);
  nozzle(h, {cx - 12, 300}, 9, p, 14, 36);
  h.glass(mirror_x({{130, 96}, {138, 108}, {140, 140}, {130, 148}}, cx), p.glass, 22, 6);
  h.beacon({cx + 104, 296}, 2, p.light);
  h.beacon({cx - 104, 296}, 2, p.light);
  return h.render();
}

// A heavy gunship: an armoured wedge in a crescent whose two claws carry the guns.
Image faction2_gunship() {
  const Palette& p = faction_palette(2);
  const float cx = 170;
  Hull h(340, 360, 204);
  Material paint = paint_of(p), metal = metal_of(p);

  // The crescent: a band around the hull opening forward, tips turned up into claws.
  Poly crescent = arc_band(cx, 150, 104, 146, 92, 268, 60);
  h.part(crescent, paint, 2, 6, 8);
  h.paint(arc_band(cx, 150, 138, 147, 92, 268, 60), p.trim);
  Poly claw = {{274, 154}, {290, 70}, {300, 40}, {310, 72}, {316, 154}};
  pair_part(h, claw, cx, paint, 3, 7, 6);
  pair_paint(h, {{290, 70}, {300, 40}, {310, 72}, {302, 74}}, cx, p.trim);
  for (float a : {120.0f, 150.0f, 180.0f, 210.0f, 240.0f}) {
    float r = a * 3.14159265f / 180;
    h.groove({cx + 106 * std::sin(r), 150 - 106 * std::cos(r)},
             {cx + 144 * std::sin(r), 150 - 144 * std::cos(r)});
  }
  barrel(h, {cx + 130, 28}, 70, 8, p, 11);
  barrel(h, {cx - 130, 28}, 70, 8, p, 11);

  // The central wedge.
  Poly body = mirror_x({{170, 30}, {186, 52}, {206, 150}, {214, 250}, {204, 312}, {170, 326}}, cx);
  h.part(body, paint, 8, 14, 14);
  h.part(mirror_x({{170, 60}, {184, 76}, {196, 150}, {170, 160}}, cx), paint, 20, 5, 4);
  h.part(mirror_x({{170, 176}, {198, 184}, {202, 260}, {170, 270}}, cx), metal, 20, 5, 4);
  h.plates(mirror_x({{170, 176}, {198, 184}, {202, 260}, {170, 270}}, cx), 14, 14, 0.6f);
  h.paint(mirror_x({{170, 30}, {186, 52}, {190, 70}, {170, 62}}, cx), p.trim);
  pair_paint(h, {{196, 120}, {206, 150}, {208, 166}, {198, 140}}, cx, p.trim);
  pair_groove(h, {180, 160}, {206, 166}, cx);
  pair_groove(h, {176, 286}, {208, 280}, cx);

  for (float dx : {-26.0f, 0.0f, 26.0f}) nozzle(h, {cx + dx, 318}, 11, p, 16, 40);
  h.glass(mirror_x({{170, 84}, {180, 96}, {182, 130}, {170, 138}}, cx), p.glass, 26, 6);
  h.beacon({cx + 140, 36}, 2.2f, p.light);
  h.beacon({cx - 140, 36}, 2.2f, p.light);
  return h.render();
}

}  // namespace assetgen
