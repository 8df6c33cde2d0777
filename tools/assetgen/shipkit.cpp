/*
 * Helpers shared by hull designs derive three materials from a palette and mirror outlines about a
 * vertical line x = cx. Each pair_ helper lays the given right-side piece on the Hull first and
 * its mirror second. nozzle and barrel build engines and guns from several part and emit calls, so
 * what they add stacks in call order.
 */
#include "shipkit.h"

namespace assetgen {

Material paint_of(const Palette& p) { return {p.paint, 0.45f, 26, 0.22f}; }
Material trim_of(const Palette& p) { return {p.trim, 0.5f, 30, 0.15f}; }
Material metal_of(const Palette& p) { return {p.dark, 0.6f, 40, 0.25f}; }

Poly flip(const Poly& p, float cx) {
  Poly out;
  // Reverses the point order as well as mirroring x, so the mirrored outline keeps the same
  // winding direction as the original.
  for (auto it = p.rbegin(); it != p.rend(); ++it) out.push_back({2 * cx - it->x, it->y});
  return out;
}

void pair_part(Hull& h, const Poly& right, float cx, const Material& m, float base, float lift,
               float bevel) {
  h.part(right, m, base, lift, bevel);
  h.part(flip(right, cx), m, base, lift, bevel);
}

void pair_dome(Hull& h, const Poly& right, float cx, const Material& m, float base, float lift) {
  h.dome(right, m, base, lift);
  h.dome(flip(right, cx), m, base, lift);
}

void pair_groove(Hull& h, Vec2 a, Vec2 b, float cx, float width, float depth) {
  h.groove(a, b, width, depth);
  // A groove is only two end points, so mirroring their x is enough.
  h.groove({2 * cx - a.x, a.y}, {2 * cx - b.x, b.y}, width, depth);
}

void pair_paint(Hull& h, const Poly& right, float cx, Rgb colour, float amount) {
  h.paint(right, colour, amount);
  h.paint(flip(right, cx), colour, amount);
}

void nozzle(Hull& h, Vec2 c, float r, const Palette& p, float base, float plume_length) {
  h.part(ellipse(c.x, c.y, r, r * 0.8f, 40), metal_of(p), base, 3, r * 0.3f);
  Poly throat = ellipse(c.x, c.y + r * 0.1f, r * 0.62f, r * 0.48f, 32);
  h.part(throat, Material{p.dark * 0.5f, 0.2f, 10, 0}, base - 1, 0, 1);
  h.emit(throat, p.engine * 0.8f + Rgb{0.2f, 0.2f, 0.2f}, 1.0f);
  // A plume is added only for a positive length, starting 0.3 r below the centre.
  if (plume_length > 0) h.plume({c.x, c.y + r * 0.3f}, r * 1.4f, plume_length, p.engine);
}

void barrel(Hull& h, Vec2 muzzle, float length, float width, const Palette& p, float base) {
  Material m = metal_of(p);
  h.part(rect(muzzle.x - width * 0.5f, muzzle.y, muzzle.x + width * 0.5f, muzzle.y + length), m,
         base, width * 0.35f, width * 0.5f);
  // A heavier collar at the breech and a bright ring at the muzzle.
  h.part(rect(muzzle.x - width * 0.8f, muzzle.y + length * 0.7f, muzzle.x + width * 0.8f,
              muzzle.y + length),
         m, base, width * 0.5f, width * 0.4f);
  // A thin strip 2.5 units deep at the muzzle end glows in the palette's light colour.
  h.emit(rect(muzzle.x - width * 0.35f, muzzle.y, muzzle.x + width * 0.35f, muzzle.y + 2.5f),
         p.light, 0.8f);
}

}  // namespace assetgen
