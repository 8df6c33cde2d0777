/*
 * Builds closed polygon outlines, moves and reshapes them, and turns sets of them into
 * anti-aliased coverage masks that fill then uses to blend a flat colour. Angles are degrees
 * clockwise from straight up in a y-down picture, so each point is (cx + r sin a, cy - r cos a).
 * Coverage samples each pixel row along kSubRows sub-scanlines. On each one it pairs the sorted
 * edge crossings of all contours into even-odd spans and adds their exact widths, weighted
 * 1/kSubRows.
 */
#include "shapes.h"

#include <algorithm>
#include <cmath>

namespace assetgen {
namespace {

constexpr float kDeg = float(M_PI) / 180.0f;
constexpr int kSubRows = 5;  // sub-scanlines per pixel row

}  // namespace

Poly mirror_x(const Poly& right_half, float cx) {
  Poly out = right_half;
  // Walks the half backwards, so the mirrored points carry the outline from the bottom of the
  // centre line back up to the top.
  for (auto it = right_half.rbegin(); it != right_half.rend(); ++it) {
    Vec2 m{2 * cx - it->x, it->y};
    // Points on the centre line are shared by both halves.
    if (std::fabs(it->x - cx) < 1e-4f) continue;
    out.push_back(m);
  }
  return out;
}

Poly ellipse(float cx, float cy, float rx, float ry, int segments) {
  Poly p;
  for (int i = 0; i < segments; ++i) {
    float a = 2 * float(M_PI) * i / segments;
    p.push_back({cx + rx * std::sin(a), cy - ry * std::cos(a)});
  }
  return p;
}

Poly rect(float x0, float y0, float x1, float y1) {
  return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

Poly rounded_rect(float x0, float y0, float x1, float y1, float r) {
  Poly p;
  // Corner centres are listed clockwise from top-right, and each gives 9 points over 90 degrees.
  // Corner 0 runs from (x1 - r, y0) at angle 0 to (x1, y0 + r) at 90, so the arcs join along the
  // straight sides.
  Vec2 corners[4] = {{x1 - r, y0 + r}, {x1 - r, y1 - r}, {x0 + r, y1 - r}, {x0 + r, y0 + r}};
  for (int c = 0; c < 4; ++c)
    for (int i = 0; i <= 8; ++i) {
      float a = (c * 90 + i * 90.0f / 8) * kDeg;
      p.push_back({corners[c].x + r * std::sin(a), corners[c].y - r * std::cos(a)});
    }
  return p;
}

Poly regular(float cx, float cy, float radius, int n, float turn) {
  Poly p;
  for (int i = 0; i < n; ++i) {
    float a = (turn + 360.0f * i / n) * kDeg;
    p.push_back({cx + radius * std::sin(a), cy - radius * std::cos(a)});
  }
  return p;
}

Poly arc_band(float cx, float cy, float r_in, float r_out, float a0, float a1, int segments) {
  Poly p;
  // The outer arc runs from a0 to a1, then the inner arc runs back from a1 to a0, closing the band
  // with segments + 1 points per side.
  for (int i = 0; i <= segments; ++i) {
    float a = (a0 + (a1 - a0) * i / segments) * kDeg;
    p.push_back({cx + r_out * std::sin(a), cy - r_out * std::cos(a)});
  }
  for (int i = segments; i >= 0; --i) {
    float a = (a0 + (a1 - a0) * i / segments) * kDeg;
    p.push_back({cx + r_in * std::sin(a), cy - r_in * std::cos(a)});
  }
  return p;
}

Poly segment(Vec2 a, Vec2 b, float width) {
  Vec2 d = b - a;
  float len = std::hypot(d.x, d.y);
  // A zero-length stroke has no direction and gives an empty outline.
  if (len <= 0) return {};
  // n is the unit normal scaled to half the width, so the corners lie width / 2 either side of the
  // centre line.
  Vec2 n{-d.y / len * width * 0.5f, d.x / len * width * 0.5f};
  return {a + n, b + n, b - n, a - n};
}

Poly smooth(const Poly& p, int iterations) {
  Poly cur = p;
  for (int it = 0; it < iterations; ++it) {
    Poly next;
    for (size_t i = 0; i < cur.size(); ++i) {
      // Each edge is replaced by its points at 1/4 and 3/4, which doubles the count per pass. A
      // rectangle's 4 points become 32 after the default 3 passes.
      Vec2 a = cur[i], b = cur[(i + 1) % cur.size()];
      next.push_back(a * 0.75f + b * 0.25f);
      next.push_back(a * 0.25f + b * 0.75f);
    }
    cur = next;
  }
  return cur;
}

Poly translate(const Poly& p, Vec2 d) {
  Poly out;
  for (auto v : p) out.push_back(v + d);
  return out;
}

Poly scale(const Poly& p, Vec2 c, float kx, float ky) {
  Poly out;
  for (auto v : p) out.push_back({c.x + (v.x - c.x) * kx, c.y + (v.y - c.y) * ky});
  return out;
}

Poly rotate(const Poly& p, Vec2 c, float degrees) {
  // In y-down coordinates, positive degrees turn points clockwise on screen, matching the angle
  // convention above.
  float s = std::sin(degrees * kDeg), co = std::cos(degrees * kDeg);
  Poly out;
  for (auto v : p) {
    Vec2 d = v - c;
    out.push_back({c.x + d.x * co - d.y * s, c.y + d.x * s + d.y * co});
  }
  return out;
}

Mask coverage(const std::vector<Poly>& contours, int w, int h) {
  return coverage_window(contours, 0, 0, w, h);
}

Mask coverage_window(const std::vector<Poly>& contours, int ox, int oy, int w, int h) {
  Mask m{w, h, std::vector<float>(size_t(std::max(w, 0)) * std::max(h, 0), 0.0f), ox, oy};
  std::vector<float> xs;
  const float weight = 1.0f / kSubRows;
  for (int y = 0; y < h; ++y)
    for (int sub = 0; sub < kSubRows; ++sub) {
      // Sub-scanlines sit at the centres of kSubRows equal bands of the row, in picture
      // coordinates shifted by the window origin.
      float sy = oy + y + (sub + 0.5f) / kSubRows;
      xs.clear();
      for (const Poly& p : contours)
        for (size_t i = 0; i < p.size(); ++i) {
          Vec2 a = p[i], b = p[(i + 1) % p.size()];
          // An edge counts only when exactly one end is at or below sy. Horizontal edges therefore
          // never count, and a vertex shared by two edges is crossed once.
          if ((a.y <= sy) == (b.y <= sy)) continue;
          xs.push_back(a.x + (sy - a.y) / (b.y - a.y) * (b.x - a.x));
        }
      // Sorted crossings paired 0-1, 2-3 and so on are the inside spans under the even-odd rule,
      // across all contours at once.
      std::sort(xs.begin(), xs.end());
      for (size_t i = 0; i + 1 < xs.size(); i += 2) {
        float x0 = std::clamp(xs[i] - ox, 0.0f, float(w)),
              x1 = std::clamp(xs[i + 1] - ox, 0.0f, float(w));
        if (x1 <= x0) continue;
        int i0 = int(x0), i1 = int(x1);
        float* row = &m.v[size_t(y) * w];
        // E.g. x0 = 2.3 and x1 = 4.6 add 0.7, 1 and 0.6 times weight to pixels 2, 3 and 4. A span
        // inside one pixel adds only its width.
        if (i0 == i1) {
          row[i0] += (x1 - x0) * weight;
          continue;
        }
        row[i0] += (i0 + 1 - x0) * weight;
        for (int x = i0 + 1; x < i1; ++x) row[x] += weight;
        // When x1 is clamped to w, i1 equals w, which lies past the row.
        if (i1 < w) row[i1] += (x1 - i1) * weight;
      }
    }
  for (auto& v : m.v) v = std::min(v, 1.0f);
  return m;
}

float edge_distance(const Poly& poly, Vec2 p) {
  float best = 1e30f;
  for (size_t i = 0; i < poly.size(); ++i) {
    Vec2 a = poly[i], b = poly[(i + 1) % poly.size()];
    Vec2 ab = b - a, ap = p - a;
    float len2 = ab.x * ab.x + ab.y * ab.y;
    // t projects p onto the edge and is clamped to the segment. A zero-length edge falls back to
    // its start point.
    float t = len2 > 0 ? std::clamp((ap.x * ab.x + ap.y * ab.y) / len2, 0.0f, 1.0f) : 0.0f;
    Vec2 q = a + ab * t - p;
    best = std::min(best, q.x * q.x + q.y * q.y);
  }
  // Squared distances are compared and one root is taken at the end. An empty outline yields 1e15.
  return std::sqrt(best);
}

void fill(Image& img, const std::vector<Poly>& contours, Rgb colour, float alpha, Blend blend) {
  Mask m = coverage(contours, img.w, img.h);
  for (int y = 0; y < img.h; ++y)
    for (int x = 0; x < img.w; ++x) {
      float c = m.at(x, y);
      // Only covered pixels are touched, with coverage times alpha scaling the premultiplied
      // colour.
      if (c > 0) img.put(x, y, premul(colour, c * alpha), blend);
    }
}

}  // namespace assetgen
