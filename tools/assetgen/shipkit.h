// Shared pieces of every hull design: materials from a faction's palette,
// parts laid on both sides, engine nozzles and gun barrels.
#pragma once

#include "art.h"
#include "hull.h"

namespace assetgen {

Material paint_of(const Palette& p);
Material trim_of(const Palette& p);
Material metal_of(const Palette& p);  // the dark mechanical parts

// The mirror image of a whole outline about x = cx.
Poly flip(const Poly& p, float cx);

// Lays an outline given for the right side, and its mirror, as raised parts.
void pair_part(Hull& h, const Poly& right, float cx, const Material& m, float base, float lift,
               float bevel);
void pair_dome(Hull& h, const Poly& right, float cx, const Material& m, float base, float lift);
void pair_groove(Hull& h, Vec2 a, Vec2 b, float cx, float width = 1.6f, float depth = 1.2f);
void pair_paint(Hull& h, const Poly& right, float cx, Rgb colour, float amount = 1);

// An engine seen from above: a round housing with a glowing throat and a plume behind.
void nozzle(Hull& h, Vec2 centre, float radius, const Palette& p, float base, float plume_length);
// A barrel pointing up the picture, from its breech (bottom) to its muzzle (top).
void barrel(Hull& h, Vec2 muzzle, float length, float width, const Palette& p, float base);

}  // namespace assetgen
