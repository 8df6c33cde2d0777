// Explosions and the gate flash: additive strips where black is nothing and
// brightness is glow. Every frame is worked out from its time t in 0..1.
#include <cmath>

#include "art.h"
#include "noise.h"
#include "rng.h"

namespace assetgen {
namespace {

struct Blast {
  int cell, cells;
  Rgb white, hot, warm, ember;  // from the centre of the fire outwards / from young to old
  float reach;                  // final fireball radius, as a part of the half cell
  float ring;                   // strength of the shock ring
  int sparks;
  float turbulence;  // noise frequency across the cell
  uint32_t seed;
};

float smoothstep(float a, float b, float x) {
  float t = std::clamp((x - a) / (b - a), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

Rgb heat_colour(const Blast& b, float heat) {
  if (heat > 0.8f) return mix(b.hot, b.white, (heat - 0.8f) / 0.2f);
  if (heat > 0.5f) return mix(b.warm, b.hot, (heat - 0.5f) / 0.3f);
  if (heat > 0.25f) return mix(b.ember, b.warm, (heat - 0.25f) / 0.25f);
  return b.ember * (heat / 0.25f);
}

void fireball(Image& img, int ox, const Blast& b, float t) {
  const float half = b.cell * 0.5f;
  const float grow = 1 - (1 - t) * (1 - t) * (1 - t);
  const float rf = b.reach * (0.3f + 0.7f * grow);
  const float fade = std::pow(1 - t, 0.9f) * 1.4f;
  for (int y = 0; y < b.cell; ++y)
    for (int x = 0; x < b.cell; ++x) {
      float dx = (x + 0.5f - half) / half, dy = (y + 0.5f - half) / half;
      float r = std::sqrt(dx * dx + dy * dy);
      float n = fbm3(dx * b.turbulence, dy * b.turbulence, t * 2.2f, 5, b.seed);
      float edge = rf * (0.65f + 0.7f * n);
      float body = smoothstep(edge, edge * 0.55f, r);
      float heat = std::clamp(
          (1 - r / std::max(edge, 1e-3f)) * 1.2f * (1 - t * 0.9f) + (n - 0.5f) * 0.6f, 0.0f, 1.0f);
      Rgb c = heat_colour(b, heat) * (body * fade * (0.55f + 0.9f * n));
      // A shock ring running ahead of the fire.
      float rr = b.reach * 1.15f * grow;
      float ring = std::exp(-std::pow((r - rr) / 0.05f, 2.0f)) * b.ring * std::pow(1 - t, 2.0f) *
                   (0.6f + 0.6f * n);
      c = c + b.hot * ring;
      // The first frames flash white at the centre.
      float flash = std::exp(-r * r / 0.15f) * std::max(0.0f, 1 - t * 4) * 1.4f;
      c = c + b.white * flash;
      img.put(ox + x, y, Rgba{c.r, c.g, c.b, 1}, Blend::Add);
    }
}

void sparks(Image& img, int ox, const Blast& b, float t) {
  Rng rng(b.seed + 9);
  const float half = b.cell * 0.5f;
  for (int s = 0; s < b.sparks; ++s) {
    float ang = rng.range(0, 6.2831853f), speed = rng.range(0.4f, 1.0f),
          life = rng.range(0.4f, 1.0f);
    if (t > life) continue;
    float k = 1 - t / life;
    float d = half * speed * (1 - (1 - t) * (1 - t)) * 0.95f;
    float cx = half + std::cos(ang) * d, cy = half + std::sin(ang) * d;
    float tail = half * 0.12f * speed;
    glow_segment(img, ox + cx - std::cos(ang) * tail, cy - std::sin(ang) * tail, ox + cx, cy, 1.6f,
                 mix(b.warm, b.white, k), 1.4f * k);
  }
}

Image blast_strip(const Blast& b) {
  Image img(b.cell * b.cells, b.cell);
  for (int f = 0; f < b.cells; ++f) {
    float t = (f + 0.5f) / b.cells;
    fireball(img, f * b.cell, b, t);
    sparks(img, f * b.cell, b, t);
  }
  clamp_all(img);
  return img;
}

// The spawn gate opening: a violet vortex, drawn eight times larger, so only soft shapes.
Image gate_strip() {
  const int cell = 64, cells = 40;
  Image img(cell * cells, cell);
  const Rgb core = rgb255(230, 220, 255), arm = rgb255(140, 90, 255), rim = rgb255(60, 150, 255);
  for (int f = 0; f < cells; ++f) {
    float t = (f + 0.5f) / cells;
    float open = smoothstep(0.0f, 0.3f, t), close = 1 - smoothstep(0.72f, 1.0f, t);
    // Kept well inside the cell: at eight times its size any glow cut off by
    // the cell's edge would show as a square.
    float size = 0.68f * open * (0.6f + 0.4f * close);
    for (int y = 0; y < cell; ++y)
      for (int x = 0; x < cell; ++x) {
        float dx = (x + 0.5f - 32) / 32, dy = (y + 0.5f - 32) / 32;
        float r = std::sqrt(dx * dx + dy * dy), a = std::atan2(dy, dx);
        float spiral = 0.5f + 0.5f * std::sin(3 * a + 9 * r - t * 26);
        float n = fbm3(dx * 2.5f, dy * 2.5f, t * 3, 3, 7301);
        float disc = smoothstep(size, size * 0.4f, r);
        float ring = std::exp(-std::pow((r - size) / 0.09f, 2.0f));
        float flash =
            std::exp(-r * r / 0.15f) * std::exp(-std::pow((t - 0.22f) / 0.08f, 2.0f)) * 1.5f;
        float edge = smoothstep(1.0f, 0.8f, std::max(std::fabs(dx), std::fabs(dy)));
        Rgb c = arm * (disc * spiral * (0.4f + 0.8f * n) * close) + rim * (ring * close * 0.9f) +
                core * (disc * std::exp(-r * r / 0.05f) * close * 0.8f + flash);
        c = c * edge;
        img.put(f * cell + x, y, Rgba{c.r, c.g, c.b, 1}, Blend::Add);
      }
  }
  clamp_all(img);
  return img;
}

}  // namespace

Image explosion_strip(int kind) {
  const Rgb white = rgb255(255, 250, 235);
  switch (kind) {
    case 2:  // cannon shells: a rolling orange fireball
      return blast_strip({64, 8, white, rgb255(255, 200, 90), rgb255(240, 110, 30),
                          rgb255(120, 30, 10), 0.75f, 0.6f, 14, 3.0f, 7002});
    case 3:  // a ship's death: a big fireball, a shock ring and flying sparks
      return blast_strip({160, 16, white, rgb255(255, 210, 110), rgb255(245, 120, 40),
                          rgb255(130, 35, 15), 0.8f, 0.9f, 40, 3.4f, 7003});
    case 4:  // green plasma splashes
      return blast_strip({64, 8, white, rgb255(170, 255, 170), rgb255(60, 220, 120),
                          rgb255(10, 90, 60), 0.6f, 0.9f, 10, 3.5f, 7004});
    case 5:  // darts: a quick cyan pop
      return blast_strip({64, 6, white, rgb255(170, 240, 255), rgb255(60, 160, 255),
                          rgb255(20, 50, 140), 0.45f, 1.0f, 8, 4.0f, 7005});
    case 6:  // red plasma bursts
      return blast_strip({64, 8, white, rgb255(255, 170, 150), rgb255(240, 60, 70),
                          rgb255(110, 10, 40), 0.65f, 0.8f, 12, 3.2f, 7006});
    case 7: return gate_strip();
    default:  // energy bolts: a blue-white impact
      return blast_strip({64, 8, white, rgb255(190, 220, 255), rgb255(90, 140, 255),
                          rgb255(40, 40, 150), 0.55f, 1.0f, 10, 3.6f, 7001});
  }
}

}  // namespace assetgen
