/*
 * Builds a supersampled relief surface from outlines and shades it into one picture. Each part,
 * dome or glass call rasterises its outlines into a clipped coverage box (cover), turns that
 * coverage into each pixel's distance to the outside (inside_distance), maps the distance through
 * a rounded profile to a height, and blends height and material into the shared per-pixel arrays
 * (lay). Grooves, plates, paint and emit then change those arrays only where cover_ is already
 * positive, while halo writes into the separate glow_ image, which can spill past the hull. render
 * reads everything after drawing is done, lights the smoothed height field, adds glow_ and
 * averages the result down by ss_.
 */
#include "hull.h"

#include <algorithm>
#include <cmath>

#include "noise.h"

namespace assetgen {
namespace {

// Quarter-round: flat at the top, steep at the rim.
float round_profile(float t) {
  // The clamp makes every distance past the bevel give the full lift of 1 and the rim give 0; for
  // example, t = 0.5 gives sqrt(1 - 0.25) = 0.866.
  t = std::clamp(t, 0.0f, 1.0f);
  return std::sqrt(1 - (1 - t) * (1 - t));
}

// Felzenszwalb's 1-D squared distance transform (lower envelope of parabolas).
void edt_line(const double* f, double* d, int n, std::vector<int>& v, std::vector<double>& z) {
  // v holds the roots of the parabolas on the lower envelope and z the boundaries between them;
  // both are scratch buffers that callers reuse across lines.
  v.assign(n, 0);
  z.assign(n + 1, 0);
  int k = 0;
  z[0] = -1e300;
  z[1] = 1e300;
  // Returns the position where the parabolas rooted at q and p, raised by f[q] and f[p], cross.
  // Here q is always greater than p, so the denominator is positive.
  auto cross = [&](int q, int p) {
    return ((f[q] + double(q) * q) - (f[p] + double(p) * p)) / double(2 * q - 2 * p);
  };
  for (int q = 1; q < n; ++q) {
    double s = cross(q, v[k]);
    // A crossing at or left of the current boundary means the previous parabola is hidden, so it
    // is popped; z[0] = -1e300 stops k from going below zero.
    while (s <= z[k]) {
      --k;
      s = cross(q, v[k]);
    }
    ++k;
    v[k] = q;
    z[k] = s;
    z[k + 1] = 1e300;
  }
  k = 0;
  // The second pass walks the envelope left to right and picks the parabola covering q, so d[q] is
  // the squared distance to the nearest source plus that source's f.
  for (int q = 0; q < n; ++q) {
    while (z[k + 1] < q) ++k;
    double dq = double(q - v[k]);
    d[q] = dq * dq + f[v[k]];
  }
}

// The light vector is not unit length; render normalises it before use.
const float kLight[3] = {-0.48f, -0.62f, 0.62f};

}  // namespace

// All per-pixel arrays hold W_ x H_ internal (supersampled) pixels, and glow_ matches that size so
// render can add it pixel for pixel.
Hull::Hull(int width, int height, uint32_t seed, int ss)
    : w_(width),
      h_(height),
      ss_(ss),
      W_(width * ss),
      H_(height * ss),
      seed_(seed),
      height_(size_t(W_) * H_, 0.0f),
      cover_(size_t(W_) * H_, 0.0f),
      spec_(size_t(W_) * H_, 0.0f),
      gloss_(size_t(W_) * H_, 20.0f),
      grime_(size_t(W_) * H_, 0.0f),
      albedo_(size_t(W_) * H_),
      emissive_(size_t(W_) * H_),
      glow_(W_, H_) {}

// Scales about the origin, so with ss 2 the picture point (3, 4) becomes (6, 8).
Poly Hull::up(const Poly& p) const { return scale(p, {0, 0}, float(ss_), float(ss_)); }

// The box starts inverted (x0 = W_, x1 = -1) so the first vertex sets it, and it is then clipped
// to the picture. An outline that lies wholly off the picture leaves x1 < x0, which
// inside_distance rejects.
Hull::Covered Hull::cover(const std::vector<Poly>& outlines) const {
  std::vector<Poly> ps;
  for (const Poly& o : outlines) ps.push_back(up(o));
  Covered c{W_, H_, -1, -1, {}};
  for (const Poly& p : ps)
    for (const Vec2& v : p) {
      c.x0 = std::min(c.x0, int(std::floor(v.x)));
      c.y0 = std::min(c.y0, int(std::floor(v.y)));
      c.x1 = std::max(c.x1, int(std::ceil(v.x)));
      c.y1 = std::max(c.y1, int(std::ceil(v.y)));
    }
  c.x0 = std::max(c.x0, 0);
  c.y0 = std::max(c.y0, 0);
  c.x1 = std::min(c.x1, W_ - 1);
  c.y1 = std::min(c.y1, H_ - 1);
  // The mask is read later with internal picture coordinates (x, y), not box-relative ones.
  c.mask = coverage_window(ps, c.x0, c.y0, c.x1 - c.x0 + 1, c.y1 - c.y0 + 1);
  return c;
}

// Pixels covered at least half are inside and start at 1e12, outside pixels start at 0. A column
// pass then a row pass give squared distances, and sqrt / ss_ converts them to picture pixels. For
// example, with ss 2 an inside pixel 4 internal pixels from the nearest outside pixel gets 2.
std::vector<float> Hull::inside_distance(const Covered& c) const {
  // Pad by one pixel so the box edge counts as outside.
  int bw = c.x1 - c.x0 + 3, bh = c.y1 - c.y0 + 3;
  // A degenerate box yields an empty result, which every caller treats as nothing to draw.
  if (bw <= 2 || bh <= 2) return {};
  // The scratch lines are sized to the longer side so they serve both passes.
  std::vector<double> grid(size_t(bw) * bh, 0.0), col(std::max(bw, bh)), out(std::max(bw, bh));
  std::vector<int> v;
  std::vector<double> z;
  for (int y = 0; y < bh; ++y)
    for (int x = 0; x < bw; ++x) {
      // Grid index x maps to picture x0 + x - 1, so grid row and column 0 and the last ones form
      // the padding ring.
      int gx = c.x0 + x - 1, gy = c.y0 + y - 1;
      bool in = gx >= 0 && gy >= 0 && gx < W_ && gy < H_ && c.mask.at(gx, gy) >= 0.5f;
      grid[size_t(y) * bw + x] = in ? 1e12 : 0.0;
    }
  // Columns are transformed before rows; the row pass then works on the column results in place.
  for (int x = 0; x < bw; ++x) {
    for (int y = 0; y < bh; ++y) col[y] = grid[size_t(y) * bw + x];
    edt_line(col.data(), out.data(), bh, v, z);
    for (int y = 0; y < bh; ++y) grid[size_t(y) * bw + x] = out[y];
  }
  for (int y = 0; y < bh; ++y) {
    edt_line(&grid[size_t(y) * bw], out.data(), bw, v, z);
    for (int x = 0; x < bw; ++x) grid[size_t(y) * bw + x] = std::sqrt(out[x]) / ss_;
  }
  // Return the unpadded box.
  std::vector<float> d(size_t(c.x1 - c.x0 + 1) * (c.y1 - c.y0 + 1));
  // Copies back, skipping the one-pixel pad, into a box-relative array that lay indexes the same
  // way.
  for (int y = c.y0; y <= c.y1; ++y)
    for (int x = c.x0; x <= c.x1; ++x)
      d[size_t(y - c.y0) * (c.x1 - c.x0 + 1) + (x - c.x0)] =
          float(grid[size_t(y - c.y0 + 1) * bw + (x - c.x0 + 1)]);
  return d;
}

// heights is box-relative, while the mask and the arrays use picture indices.
void Hull::lay(const Covered& c, const Material& m, const std::vector<float>& heights) {
  int bw = c.x1 - c.x0 + 1;
  for (int y = c.y0; y <= c.y1; ++y)
    for (int x = c.x0; x <= c.x1; ++x) {
      float k = c.mask.at(x, y);
      if (k <= 0) continue;
      size_t i = idx(x, y);
      float h = heights[size_t(y - c.y0) * bw + (x - c.x0)];
      // Where nothing lay before, the part alone decides; elsewhere its rim blends in.
      float t = cover_[i] > 0 ? k : 1.0f;
      height_[i] = height_[i] * (1 - t) + h * t;
      albedo_[i] = mix(albedo_[i], m.albedo, t);
      spec_[i] = spec_[i] * (1 - t) + m.spec * t;
      gloss_[i] = gloss_[i] * (1 - t) + m.gloss * t;
      grime_[i] = grime_[i] * (1 - t) + m.grime * t;
      // Light laid down earlier is dimmed under the new part, so a part placed later covers it.
      emissive_[i] = emissive_[i] * (1 - t);
      // Coverage only grows, so the final alpha is the largest coverage any part gave.
      cover_[i] = std::max(cover_[i], k);
    }
}

void Hull::part(const Poly& outline, const Material& m, float base, float lift, float bevel) {
  part(std::vector<Poly>{outline}, m, base, lift, bevel);
}

void Hull::part(const std::vector<Poly>& outlines, const Material& m, float base, float lift,
                float bevel) {
  Covered c = cover(outlines);
  std::vector<float> d = inside_distance(c);
  if (d.empty()) return;
  // Bevel is floored at 0.01 to avoid dividing by zero. For example, with bevel 3 a pixel 1.5
  // inside gets base + 0.866 * lift, and pixels 3 or more inside get base + lift.
  for (float& v : d) v = base + lift * round_profile(v / std::max(bevel, 0.01f));
  lay(c, m, d);
}

void Hull::dome(const Poly& outline, const Material& m, float base, float lift) {
  Covered c = cover(outline);
  std::vector<float> d = inside_distance(c);
  if (d.empty()) return;
  // Using the deepest distance as the bevel makes the height keep rising until the innermost
  // pixel, where it reaches base + lift.
  float top = *std::max_element(d.begin(), d.end());
  for (float& v : d) v = base + lift * round_profile(v / std::max(top, 0.01f));
  lay(c, m, d);
}

void Hull::glass(const Poly& outline, Rgb tint, float base, float lift) {
  // The dome uses a dark tint, strong tight highlight (spec 1.1, gloss 60) and no grime. Emissive
  // is added after lay so the dome's dimming of earlier light does not cancel it.
  dome(outline, Material{tint * 0.35f, 1.1f, 60, 0.0f}, base, lift);
  Covered c = cover(outline);
  // span is at least 1 so a one-row box does not divide by zero; t runs from 0 on the top row to 1
  // on the bottom.
  float cy0 = float(c.y0), span = float(std::max(1, c.y1 - c.y0));
  for (int y = c.y0; y <= c.y1; ++y)
    for (int x = c.x0; x <= c.x1; ++x) {
      float k = c.mask.at(x, y);
      if (k <= 0) continue;
      // Instruments glow from deep inside: brighter toward the back of the canopy.
      float t = (y - cy0) / span;
      // For example, on the bottom row with full coverage the added light is tint * 0.6.
      emissive_[idx(x, y)] = emissive_[idx(x, y)] + tint * (0.25f + 0.35f * t) * k;
    }
}

void Hull::groove(Vec2 a, Vec2 b, float width, float depth) {
  // The polygon is widened by 2 so its box also covers the soft walls of the trough.
  Poly seg = segment(a, b, width + 2.0f);
  if (seg.empty()) return;
  Covered c = cover(seg);
  Vec2 A = a * float(ss_), B = b * float(ss_);
  Vec2 ab = B - A;
  float len2 = ab.x * ab.x + ab.y * ab.y;
  // Distance from a pixel centre to segment AB is measured in internal pixels and divided by this
  // half-width. For example, with width 1.6 and ss 2, half is 1.6; a pixel 0.8 away has d = 0.5
  // and v = 0.75, so the height drops by 0.75 * depth and the albedo is scaled by 0.7375.
  float half = width * 0.5f * ss_;
  for (int y = c.y0; y <= c.y1; ++y)
    for (int x = c.x0; x <= c.x1; ++x) {
      size_t i = idx(x, y);
      // Only pixels that already carry hull are cut, so grooves never reach past the outline.
      if (cover_[i] <= 0) continue;
      Vec2 p{x + 0.5f, y + 0.5f};
      float t = std::clamp(((p.x - A.x) * ab.x + (p.y - A.y) * ab.y) / len2, 0.0f, 1.0f);
      Vec2 q = A + ab * t - p;
      float d = std::sqrt(q.x * q.x + q.y * q.y) / half;
      if (d >= 1) continue;
      float v = 1 - d * d;  // a V-ish trough: soft shading on both walls
      height_[i] -= depth * v;
      albedo_[i] = albedo_[i] * (1 - 0.35f * v);
    }
}

void Hull::groove_path(const Poly& path, bool closed, float width, float depth) {
  // Each pair of consecutive points becomes one groove, and the closing edge is added only for
  // closed paths of three or more points.
  for (size_t i = 0; i + 1 < path.size(); ++i) groove(path[i], path[i + 1], width, depth);
  if (closed && path.size() > 2) groove(path.back(), path.front(), width, depth);
}

void Hull::plates(const Poly& region, float cell_w, float cell_h, float depth) {
  Covered c = cover(region);
  for (int y = c.y0; y <= c.y1; ++y)
    for (int x = c.x0; x <= c.x1; ++x) {
      size_t i = idx(x, y);
      if (c.mask.at(x, y) < 0.5f || cover_[i] <= 0) continue;
      // Plate geometry works in picture pixels, so cell sizes do not depend on ss_.
      float px = (x + 0.5f) / ss_, py = (y + 0.5f) / ss_;
      int row = int(std::floor(py / cell_h));
      // Odd rows shift by half a cell, which staggers the seams. For example, with cell_w 10 in
      // row 1, px 3 becomes 8, giving col 0 and fx 0.8, so ex = 2.
      float ox = (row & 1) ? cell_w * 0.5f : 0.0f;
      int col = int(std::floor((px + ox) / cell_w));
      float fx = (px + ox) / cell_w - col, fy = py / cell_h - row;
      float ex = std::min(fx, 1 - fx) * cell_w, ey = std::min(fy, 1 - fy) * cell_h;
      // e is the distance to the nearest plate edge in picture pixels.
      float e = std::min(ex, ey);
      // The same (col, row) always gets the same hash, so every pixel of a plate gets one tint.
      float tint = 0.92f + 0.16f * hash2(col, row, seed_ + 77);
      albedo_[i] = albedo_[i] * tint;
      // Within 0.6 picture pixels of an edge, the seam sinks linearly up to depth at the edge and
      // darkens.
      if (e < 0.6f) {
        height_[i] -= depth * (1 - e / 0.6f);
        albedo_[i] = albedo_[i] * 0.85f;
      }
    }
}

void Hull::paint(const Poly& region, Rgb colour, float amount) {
  // Mixes toward the colour by coverage times amount, only on existing hull.
  on_hull(region, [&](size_t i, float k) { albedo_[i] = mix(albedo_[i], colour, k * amount); });
}

void Hull::emit(const Poly& region, Rgb colour, float strength) {
  // Light is added, not mixed, so repeated emits brighten the same pixels.
  on_hull(region,
          [&](size_t i, float k) { emissive_[i] = emissive_[i] + colour * (k * strength); });
}

void Hull::halo(Vec2 centre, float rx, float ry, Rgb colour, float strength) {
  // The halo goes into glow_ in internal coordinates, so it shows outside cover_ as well.
  glow_ellipse(glow_, centre.x * ss_, centre.y * ss_, rx * ss_, ry * ss_, colour, strength,
               Blend::Add);
}

void Hull::beacon(Vec2 centre, float radius, Rgb colour) {
  // The dot colour is pulled 40% toward white so its centre reads hot, and its halo has four times
  // the dot's radius.
  emit(ellipse(centre.x, centre.y, radius, radius, 16), colour * 0.6f + Rgb{0.4f, 0.4f, 0.4f},
       1.0f);
  halo(centre, radius * 4, radius * 4, colour, 0.9f);
}

void Hull::plume(Vec2 nozzle, float width, float length, Rgb colour) {
  // A long faint tail, a shorter bright body and a white-hot throat.
  halo({nozzle.x, nozzle.y + length * 0.45f}, width * 0.9f, length * 0.6f, colour, 0.55f);
  halo({nozzle.x, nozzle.y + length * 0.2f}, width * 0.6f, length * 0.3f,
       colour * 0.8f + Rgb{0.2f, 0.2f, 0.2f}, 0.9f);
  halo({nozzle.x, nozzle.y + 2}, width * 0.45f, width * 0.35f, {1, 1, 1}, 1.0f);
}

Image Hull::render() const {
  // Ambient occlusion from the height field: crevices and the feet of raised parts darken.
  std::vector<float> soft = height_;
  // A wide blur gives the mean height of the surroundings; a pixel below that mean counts as
  // occluded.
  blur(soft, W_, H_, 4 * ss_, 2);
  // Normals come from a lightly smoothed field: the distance steps of the
  // raster would otherwise show as ribs on every rounded part.
  std::vector<float> field = height_;
  blur(field, W_, H_, 1, 2);
  Image big(W_, H_);
  // After normalising the light, the half vector between it and the view direction (0, 0, 1)
  // drives the highlight.
  float lx = kLight[0], ly = kLight[1], lz = kLight[2];
  float ll = std::sqrt(lx * lx + ly * ly + lz * lz);
  lx /= ll, ly /= ll, lz /= ll;
  float hx = lx, hy = ly, hz = lz + 1;
  float hl = std::sqrt(hx * hx + hy * hy + hz * hz);
  hx /= hl, hy /= hl, hz /= hl;
  for (int y = 0; y < H_; ++y)
    for (int x = 0; x < W_; ++x) {
      size_t i = idx(x, y);
      float a = cover_[i];
      // Pixels without cover stay fully clear in big.
      if (a <= 0) continue;
      auto hgt = [&](int px, int py) {
        px = std::clamp(px, 0, W_ - 1);
        py = std::clamp(py, 0, H_ - 1);
        return field[idx(px, py)];
      };
      // Central differences span two internal pixels, so the factor ss_ * 0.5 gives slope per
      // picture pixel, the same unit the heights use; edge pixels reuse clamped neighbours.
      float dx = (hgt(x + 1, y) - hgt(x - 1, y)) * ss_ * 0.5f;
      float dy = (hgt(x, y + 1) - hgt(x, y - 1)) * ss_ * 0.5f;
      float nl = std::sqrt(dx * dx + dy * dy + 1);
      float nx = -dx / nl, ny = -dy / nl, nz = 1 / nl;
      float diff = std::max(0.0f, nx * lx + ny * ly + nz * lz);
      float nh = std::max(0.0f, nx * hx + ny * hy + nz * hz);
      float spec = spec_[i] * std::pow(nh, gloss_[i]);
      // Occlusion darkens 0.09 per unit that the surroundings stand above the pixel, clamped to
      // 0.35..1. For example, a difference of 5 gives 0.55.
      float ao = std::clamp(1 - 0.09f * std::max(0.0f, soft[i] - height_[i]), 0.35f, 1.0f);
      float px = (x + 0.5f) / ss_, py = (y + 0.5f) / ss_;
      float dirt = 1 - grime_[i] * fbm2(px / 24, py / 24, 4, seed_ + 5);
      // The rim term grows as the surface tilts away from the viewer (nz falls), giving a cool
      // edge light.
      float rim = std::pow(1 - nz, 1.5f) * 0.35f;
      Rgb base = albedo_[i] * dirt;
      Rgb c = base * ((0.2f + 0.95f * diff) * ao) + Rgb{0.55f, 0.65f, 0.8f} * rim * ao +
              Rgb{1, 0.97f, 0.92f} * spec + emissive_[i];
      // Colour is clamped before premultiplying so that over-bright light cannot exceed the
      // pixel's coverage.
      c = {std::min(c.r, 1.0f), std::min(c.g, 1.0f), std::min(c.b, 1.0f)};
      big.at(x, y) = premul(c, a);
    }
  // The glow is added after shading, so it is neither occluded nor tinted by the hull. Alpha grows
  // by the glow's alpha over what remains uncovered.
  for (size_t i = 0; i < big.px.size(); ++i) {
    const Rgba& g = glow_.px[i];
    Rgba& d = big.px[i];
    d = {std::min(d.r + g.r, 1.0f), std::min(d.g + g.g, 1.0f), std::min(d.b + g.b, 1.0f),
         std::min(d.a + g.a * (1 - d.a), 1.0f)};
  }
  // The average over ss_ x ss_ blocks anti-aliases every rim.
  return downsample(big, ss_);
}

}  // namespace assetgen
