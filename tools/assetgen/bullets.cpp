// Bullets: four cells side by side, flying to the right, each gun with its
// own colour and shape. Drawn with alpha blending, so glow lives in the alpha.
#include <cmath>

#include "art.h"
#include "noise.h"

namespace assetgen {
namespace {

const Rgb kWhite = rgb255(255, 255, 255);

// A bolt: a long soft glow with a white core, slightly longer in odd frames.
void bolt(Image& img, int ox, int cell, float length, float thick, Rgb colour, int f) {
  float c = cell * 0.5f, len = length * (f % 2 ? 1.06f : 1.0f);
  float x0 = ox + c - len * 0.5f, x1 = ox + c + len * 0.5f - thick * 0.5f;
  glow_segment(img, x0, c, x1, c, thick * 1.8f, colour, 0.9f + 0.1f * (f % 2));
  glow_segment(img, x0 + thick, c, x1, c, thick * 0.7f, kWhite, 1.6f);
}

void orb(Image& img, int ox, int cell, float radius, Rgb colour, int f, uint32_t seed) {
  float c = cell * 0.5f;
  for (int y = 0; y < cell; ++y)
    for (int x = 0; x < cell; ++x) {
      float dx = (x + 0.5f - c) / radius, dy = (y + 0.5f - c) / radius;
      float r = std::sqrt(dx * dx + dy * dy);
      if (r > 1.6f) continue;
      float a = std::atan2(dy, dx);
      float swirl = 0.5f + 0.5f * std::sin(3 * a + r * 6 - f * 1.57f);
      float n = noise2(dx * 2 + f * 0.7f, dy * 2, seed);
      float k = std::exp(-r * r * 1.6f) * (0.8f + 0.5f * swirl * n);
      Rgb col = mix(colour, kWhite, std::clamp(1.2f - r * 1.4f, 0.0f, 1.0f));
      img.put(ox + x, y, Rgba{col.r * k, col.g * k, col.b * k, std::min(k * 1.3f, 1.0f)}, Blend::Add);
    }
}

// A flame tail streaming behind (to the left of) a head.
void tail(Image& img, int ox, int cell, float head_x, float length, float width, Rgb colour, int f, uint32_t seed) {
  float c = cell * 0.5f;
  for (int y = 0; y < cell; ++y)
    for (int x = 0; x < cell; ++x) {
      float along = (head_x - (x + 0.5f)) / length;  // 0 at the head, 1 at the end of the tail
      if (along < 0 || along > 1) continue;
      float across = (y + 0.5f - c) / (width * (1 - along * 0.7f));
      float n = noise2(along * 6 + f * 1.3f, across * 1.5f, seed);
      float k = std::exp(-across * across * 2) * (1 - along) * (0.5f + 0.8f * n);
      img.put(ox + x, y, Rgba{colour.r * k, colour.g * k, colour.b * k, std::min(k, 1.0f)}, Blend::Add);
    }
}

void draw_gun(Image& img, int gun, int f, int cell) {
  const int ox = f * cell;
  const float c = cell * 0.5f;
  switch (gun) {
    case 1: bolt(img, ox, cell, 24, 3.2f, rgb255(70, 140, 255), f); break;  // blue laser
    case 2:                                                                   // orange fire shell
      tail(img, ox, cell, c + 10, 44, 15, rgb255(255, 110, 30), f, 8201);
      orb(img, ox, cell, 16, rgb255(255, 160, 50), f, 8202);
      break;
    case 3:  // cyan needle darts in a pair
      glow_segment(img, ox + 4, c - 3, ox + 26, c - 3, 2.2f, rgb255(80, 230, 255), 1.2f);
      glow_segment(img, ox + 8, c + 3, ox + 28, c + 3, 2.2f, rgb255(80, 230, 255), 1.2f);
      glow(img, ox + 26 + (f % 2), c - 3, 3, kWhite, 1.2f);
      glow(img, ox + 28 - (f % 2), c + 3, 3, kWhite, 1.2f);
      break;
    case 4:  // violet rail slug with a long wake
      glow_segment(img, ox + 1, c, ox + 22, c, 3.5f, rgb255(150, 100, 255), 0.6f + 0.15f * (f % 2));
      glow_ellipse(img, ox + 24, c, 6, 3.2f, rgb255(210, 180, 255), 1.4f);
      glow_ellipse(img, ox + 24, c, 3, 1.6f, kWhite, 1.5f);
      break;
    case 5: orb(img, ox, cell, 7, rgb255(90, 255, 130), f, 8501); break;  // green plasma
    case 6: bolt(img, ox, cell, 28, 4.5f, rgb255(255, 210, 80), f); break;  // heavy turret bolt
    case 7:                                                                  // red plasma droplet
      tail(img, ox, cell, c + 6, 20, 7, rgb255(255, 70, 40), f, 8701);
      orb(img, ox, cell, 6, rgb255(255, 90, 60), f, 8702);
      break;
    case 8:  // teal lance with rings running along it
      glow_segment(img, ox + 1, c, ox + 29, c, 2.2f, rgb255(60, 255, 200), 1.1f);
      for (int k = 0; k < 3; ++k) {
        float x = ox + 4 + std::fmod(k * 9.0f + f * 2.25f, 27.0f);
        glow_ellipse(img, x, c, 1.8f, 5, rgb255(140, 255, 220), 0.9f);
      }
      glow(img, ox + 29, c, 3.5f, kWhite, 1.3f);
      break;
    default: {  // pink healing spark: a turning four-point star
      float a = f * 0.3927f;
      for (int arm = 0; arm < 2; ++arm) {
        float ang = a + arm * 1.5708f, dx = std::cos(ang) * 10, dy = std::sin(ang) * 10;
        glow_segment(img, ox + c - dx, c - dy, ox + c + dx, c + dy, 2.5f, rgb255(255, 120, 220), 1.2f);
      }
      glow(img, ox + c, c, 8, rgb255(255, 150, 230), 0.8f);
      glow(img, ox + c, c, 3, kWhite, 1.4f);
    }
  }
}

}  // namespace

Image bullet_strip(int gun) {
  const int cell = gun == 2 ? 64 : 32;
  Image img(cell * 4, cell);
  for (int f = 0; f < 4; ++f) draw_gun(img, gun, f, cell);
  clamp_all(img);
  return img;
}

}  // namespace assetgen
