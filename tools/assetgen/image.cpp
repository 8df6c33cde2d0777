/*
 * Supplies the drawing operations on the premultiplied float Image: bilinear sampling, block
 * downsampling, rotated sprite placement, exp-falloff glows over ellipses and segments,
 * whole-picture scaling and clamping, and a separable box blur. Sprites and glows first compute a
 * bounding box clipped to the target, then write each pixel through Image::put, so blending and
 * off-picture clipping are decided in one place. The image blur runs the float-grid blur once per
 * channel.
 */
#include "image.h"

#include <cmath>

namespace assetgen {

Rgba sample(const Image& img, float x, float y) {
  // The half-pixel shift puts pixel centres on integers. For example, (1.5, 1.5) gives x0 = y0 = 1
  // and tx = ty = 0, which is exactly pixel (1, 1).
  x -= 0.5f;
  y -= 0.5f;
  int x0 = int(std::floor(x)), y0 = int(std::floor(y));
  float tx = x - x0, ty = y - y0;
  // Neighbours off the picture are transparent, so samples near an edge fade out.
  auto get = [&](int px, int py) { return img.inside(px, py) ? img.at(px, py) : Rgba{}; };
  Rgba a = get(x0, y0) * (1 - tx) + get(x0 + 1, y0) * tx;
  Rgba b = get(x0, y0 + 1) * (1 - tx) + get(x0 + 1, y0 + 1) * tx;
  return a * (1 - ty) + b * ty;
}

Image downsample(const Image& src, int factor) {
  // Integer division drops leftover rows and columns; a 101-wide source at factor 2 gives 50
  // columns, and the last column is ignored.
  Image out(src.w / factor, src.h / factor);
  float k = 1.0f / float(factor * factor);
  for (int y = 0; y < out.h; ++y)
    for (int x = 0; x < out.w; ++x) {
      Rgba sum;
      for (int j = 0; j < factor; ++j)
        for (int i = 0; i < factor; ++i) sum = sum + src.at(x * factor + i, y * factor + j);
      out.at(x, y) = sum * k;
    }
  return out;
}

void draw_sprite(Image& dst, const Image& src, float cx, float cy, float scale, float degrees,
                 float alpha, Blend blend) {
  if (scale == 0 || alpha <= 0) return;
  float rad = degrees * float(M_PI) / 180.0f;
  float c = std::cos(rad), s = std::sin(rad);
  // Half the source diagonal times the scale bounds the sprite under any rotation.
  float half = 0.5f * std::hypot(float(src.w), float(src.h)) * std::fabs(scale);
  int x0 = std::max(0, int(cx - half) - 1), x1 = std::min(dst.w - 1, int(cx + half) + 1);
  int y0 = std::max(0, int(cy - half) - 1), y1 = std::min(dst.h - 1, int(cy + half) + 1);
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      // Screen offset turned back by the rotation gives the source position.
      float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
      // The offset is rotated back by the angle and divided by the scale, then moved from the
      // sprite centre to source pixel coordinates.
      float sx = (dx * c + dy * s) / scale + src.w * 0.5f;
      float sy = (-dx * s + dy * c) / scale + src.h * 0.5f;
      // Positions more than a pixel outside the source would sample only clear, so they are
      // skipped.
      if (sx < -1 || sy < -1 || sx > src.w + 1 || sy > src.h + 1) continue;
      Rgba p = sample(src, sx, sy) * alpha;
      // A fully zero sample leaves dst unchanged under both blends, so it is skipped.
      if (p.a <= 0 && p.r <= 0 && p.g <= 0 && p.b <= 0) continue;
      dst.put(x, y, p, blend);
    }
}

void paste(Image& dst, const Image& src, int x, int y, Blend blend) {
  for (int j = 0; j < src.h; ++j)
    for (int i = 0; i < src.w; ++i) dst.put(x + i, y + j, src.at(i, j), blend);
}

// One pixel of a glow at squared distance d2 (1 = the rim): an exp falloff,
// shifted so it reaches exactly zero at the rim.
static void put_glow(Image& img, int x, int y, float d2, Rgb colour, float strength, Blend blend) {
  // k is strength at the centre (d2 = 0) and exactly 0 at the rim. For example, d2 = 0.5 gives
  // (0.1054 - 0.0111) / 0.9889, which is about 0.095 times strength.
  float k = (std::exp(-4.5f * d2) - std::exp(-4.5f)) / (1 - std::exp(-4.5f)) * strength;
  float a = std::min(k, 1.0f);
  // Added light may run past full alpha in colour (it is light, not paint).
  Rgba c =
      blend == Blend::Add ? Rgba{colour.r * k, colour.g * k, colour.b * k, a} : premul(colour, a);
  img.put(x, y, c, blend);
}

void glow_ellipse(Image& img, float cx, float cy, float rx, float ry, Rgb colour, float strength,
                  Blend blend) {
  // The box is clipped to the image, and d2 is normalised by the radii so 1 is the rim.
  int x0 = std::max(0, int(cx - rx)), x1 = std::min(img.w - 1, int(cx + rx) + 1);
  int y0 = std::max(0, int(cy - ry)), y1 = std::min(img.h - 1, int(cy + ry) + 1);
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      float dx = (x + 0.5f - cx) / rx, dy = (y + 0.5f - cy) / ry;
      float d2 = dx * dx + dy * dy;
      if (d2 >= 1) continue;
      put_glow(img, x, y, d2, colour, strength, blend);
    }
}

void glow(Image& img, float cx, float cy, float radius, Rgb colour, float strength, Blend blend) {
  glow_ellipse(img, cx, cy, radius, radius, colour, strength, blend);
}

void glow_segment(Image& img, float ax, float ay, float bx, float by, float radius, Rgb colour,
                  float strength, Blend blend) {
  int x0 = std::max(0, int(std::min(ax, bx) - radius)),
      x1 = std::min(img.w - 1, int(std::max(ax, bx) + radius) + 1);
  int y0 = std::max(0, int(std::min(ay, by) - radius)),
      y1 = std::min(img.h - 1, int(std::max(ay, by) + radius) + 1);
  // len2 is floored, so a zero-length segment becomes a round glow at a.
  float vx = bx - ax, vy = by - ay, len2 = std::max(vx * vx + vy * vy, 1e-6f);
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      float px = x + 0.5f - ax, py = y + 0.5f - ay;
      // t projects the pixel onto the segment and clamps it to the ends, which rounds the caps.
      float t = std::clamp((px * vx + py * vy) / len2, 0.0f, 1.0f);
      float dx = px - vx * t, dy = py - vy * t;
      float d2 = (dx * dx + dy * dy) / (radius * radius);
      if (d2 >= 1) continue;
      put_glow(img, x, y, d2, colour, strength, blend);
    }
}

void scale_all(Image& img, float k) {
  for (auto& p : img.px) p = p * k;
}

void clamp_all(Image& img) {
  for (auto& p : img.px) {
    p.a = std::clamp(p.a, 0.0f, 1.0f);
    p.r = std::clamp(p.r, 0.0f, 1.0f);
    p.g = std::clamp(p.g, 0.0f, 1.0f);
    p.b = std::clamp(p.b, 0.0f, 1.0f);
  }
}

namespace {

// Keeps a running sum over a window of 2 * radius + 1 samples, with reads clamped to the ends so
// edge values repeat. For example, with radius 1 the first sum is v0 + v0 + v1. stride lets one
// routine serve rows (1) and columns (w), and tmp keeps writes from disturbing later reads.
void box_line(float* v, int n, int stride, int radius, std::vector<float>& tmp) {
  tmp.resize(n);
  float sum = 0;
  for (int i = -radius; i <= radius; ++i) sum += v[std::clamp(i, 0, n - 1) * stride];
  float k = 1.0f / float(2 * radius + 1);
  for (int i = 0; i < n; ++i) {
    tmp[i] = sum * k;
    sum += v[std::min(i + radius + 1, n - 1) * stride] - v[std::max(i - radius, 0) * stride];
  }
  for (int i = 0; i < n; ++i) v[i * stride] = tmp[i];
}

}  // namespace

void blur(std::vector<float>& v, int w, int h, int radius, int passes) {
  std::vector<float> tmp;
  for (int p = 0; p < passes; ++p) {
    // Each pass blurs rows and then columns.
    for (int y = 0; y < h; ++y) box_line(&v[size_t(y) * w], w, 1, radius, tmp);
    for (int x = 0; x < w; ++x) box_line(&v[x], h, w, radius, tmp);
  }
}

void blur(Image& img, int radius, int passes) {
  std::vector<float> ch(img.px.size());
  for (int c = 0; c < 4; ++c) {
    // Channel c is read as the c-th float starting at r, so the r, g, b and a members are walked
    // in order.
    for (size_t i = 0; i < ch.size(); ++i) ch[i] = (&img.px[i].r)[c];
    blur(ch, img.w, img.h, radius, passes);
    for (size_t i = 0; i < ch.size(); ++i) (&img.px[i].r)[c] = ch[i];
  }
}

}  // namespace assetgen
