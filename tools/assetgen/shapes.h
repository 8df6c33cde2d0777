// Outlines and their coverage: every hull part, letter, icon and panel is a
// polygon, filled with anti-aliased coverage.
#pragma once

#include <vector>

#include "image.h"

namespace assetgen {

struct Vec2 {
  float x = 0, y = 0;
};
inline Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
inline Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
inline Vec2 operator*(Vec2 a, float k) { return {a.x * k, a.y * k}; }

using Poly = std::vector<Vec2>;

// Ship outlines are symmetric: the designer gives the right half from the
// top of the centre line down to the bottom of it, and this mirrors it about x = cx.
Poly mirror_x(const Poly& right_half, float cx);
Poly ellipse(float cx, float cy, float rx, float ry, int segments = 72);
Poly rect(float x0, float y0, float x1, float y1);
Poly rounded_rect(float x0, float y0, float x1, float y1, float radius);
// A regular polygon of n corners, the first straight up.
Poly regular(float cx, float cy, float radius, int n, float turn_degrees = 0);
// A band between two circles from angle a0 to a1 (degrees, clockwise from up).
Poly arc_band(float cx, float cy, float r_in, float r_out, float a0, float a1, int segments = 48);
// A thick straight stroke with square ends.
Poly segment(Vec2 a, Vec2 b, float width);

// Rounds the corners of a closed outline (Chaikin's corner cutting).
Poly smooth(const Poly& p, int iterations = 3);

Poly translate(const Poly& p, Vec2 d);
Poly scale(const Poly& p, Vec2 centre, float kx, float ky);
Poly rotate(const Poly& p, Vec2 centre, float degrees);

// Coverage of a set of contours (even-odd: an inner contour cuts a hole),
// one value in 0..1 per pixel, found from sub-scanlines with exact spans.
// A mask may cover only a window of a larger picture, starting at (x0, y0).
struct Mask {
  int w = 0, h = 0;
  std::vector<float> v;
  int x0 = 0, y0 = 0;
  // Takes picture coordinates; outside the window is uncovered.
  float at(int x, int y) const {
    x -= x0;
    y -= y0;
    return x < 0 || y < 0 || x >= w || y >= h ? 0.0f : v[size_t(y) * w + x];
  }
};
Mask coverage(const std::vector<Poly>& contours, int w, int h);
// Only the window from (x0, y0), w by h, of a larger picture.
Mask coverage_window(const std::vector<Poly>& contours, int x0, int y0, int w, int h);
inline Mask coverage(const Poly& p, int w, int h) { return coverage(std::vector<Poly>{p}, w, h); }

// Distance from p to the nearest edge of the outline.
float edge_distance(const Poly& poly, Vec2 p);

// Fills with a flat colour through the coverage mask.
void fill(Image& img, const std::vector<Poly>& contours, Rgb colour, float alpha = 1,
          Blend blend = Blend::Over);
inline void fill(Image& img, const Poly& p, Rgb colour, float alpha = 1,
                 Blend blend = Blend::Over) {
  fill(img, std::vector<Poly>{p}, colour, alpha, blend);
}

}  // namespace assetgen
