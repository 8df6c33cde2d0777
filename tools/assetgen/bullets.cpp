// Bullets: four cells side by side, flying to the right, each gun with its
// own colour and shape. Drawn with alpha blending, so glow lives in the alpha.
// The game turns and filters these cells, so any hard edge in the alpha shows
// as a line across the shot: every glow fades out smoothly, and each cell is
// drawn on its own and faded to nothing at its rim, so no light spills into
// the next cell.
#include <cmath>

#include "art.h"
#include "noise.h"

namespace assetgen {
namespace {

const Rgb kWhite = rgb255(255, 255, 255);

float smoothstep(float edge0, float edge1, float v) {
  float t = std::clamp((v - edge0) / (edge1 - edge0), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

// A bolt: a long soft glow with a white core, slightly longer in odd frames.
void bolt(Image& img, float length, float thick, Rgb colour, int f) {
  float c = img.w * 0.5f, len = length * (f % 2 ? 1.06f : 1.0f);
  float x0 = c - len * 0.5f, x1 = c + len * 0.5f - thick * 0.5f;
  glow_segment(img, x0, c, x1, c, thick * 1.8f, colour, 0.9f + 0.1f * (f % 2));
  glow_segment(img, x0 + thick, c, x1, c, thick * 0.8f, kWhite, 1.6f);
}

// A ball of swirling light. Its falloff is shifted to reach exactly nothing
// at 1.6 radii, where the drawing stops.
void orb(Image& img, float radius, Rgb colour, int f, uint32_t seed) {
  const float c = img.w * 0.5f, rim = std::exp(-1.6f * 1.6f * 1.6f);
  for (int y = 0; y < img.h; ++y)
    for (int x = 0; x < img.w; ++x) {
      float dx = (x + 0.5f - c) / radius, dy = (y + 0.5f - c) / radius;
      float r = std::sqrt(dx * dx + dy * dy);
      if (r >= 1.6f) continue;
      float a = std::atan2(dy, dx);
      float swirl = 0.5f + 0.5f * std::sin(3 * a + r * 6 - f * 1.57f);
      float n = noise2(dx * 2 + f * 0.7f, dy * 2, seed);
      float falloff = (std::exp(-r * r * 1.6f) - rim) / (1 - rim);
      float k = falloff * (0.8f + 0.5f * swirl * n);
      Rgb col = mix(colour, kWhite, std::clamp(1.2f - r * 1.4f, 0.0f, 1.0f));
      img.put(x, y, Rgba{col.r * k, col.g * k, col.b * k, std::min(k * 1.3f, 1.0f)}, Blend::Add);
    }
}

// A flame tail streaming behind (to the left of) a head. It grows out of the
// head instead of starting at full strength there, and thins to nothing at
// its far end.
void tail(Image& img, float head_x, float length, float width, Rgb colour, int f, uint32_t seed) {
  const float c = img.h * 0.5f;
  for (int y = 0; y < img.h; ++y)
    for (int x = 0; x < img.w; ++x) {
      float along = (head_x - (x + 0.5f)) / length;  // 0 at the head, 1 at the end of the tail
      if (along <= 0 || along >= 1) continue;
      float across = (y + 0.5f - c) / (width * (1 - along * 0.7f));
      float n = noise2(along * 6 + f * 1.3f, across * 1.5f, seed);
      float k = std::exp(-across * across * 2) * (1 - along) * smoothstep(0, 0.3f, along) *
                (0.5f + 0.8f * n);
      img.put(x, y, Rgba{colour.r * k, colour.g * k, colour.b * k, std::min(k, 1.0f)}, Blend::Add);
    }
}

// Multiplies the cell by a window that is 1 inside and falls smoothly to 0
// over `margin` pixels, reaching 0 at the border pixels themselves.
void fade_rim(Image& img, float margin) {
  auto window = [margin](int i, int n) {
    float d = float(std::min(i, n - 1 - i));
    return smoothstep(0, margin, d);
  };
  for (int y = 0; y < img.h; ++y)
    for (int x = 0; x < img.w; ++x)
      img.at(x, y) = img.at(x, y) * (window(x, img.w) * window(y, img.h));
}

void draw_gun(Image& img, int gun, int f) {
  const float c = img.w * 0.5f;
  switch (gun) {
    case 1: bolt(img, 18, 3.2f, rgb255(70, 140, 255), f); break;  // blue laser
    case 2:                                                       // orange fire shell
      tail(img, c + 10, 40, 15, rgb255(255, 110, 30), f, 8201);
      orb(img, 16, rgb255(255, 160, 50), f, 8202);
      break;
    case 3:  // cyan needle darts in a pair
      for (int side : {-1, 1}) {
        float y = c + side * 3, x0 = side < 0 ? 4 : 6, x1 = side < 0 ? 24 : 26;
        float head = x1 + (side < 0 ? f % 2 : -(f % 2));
        glow_segment(img, x0, y, x1, y, 2.6f, rgb255(80, 230, 255), 1.2f);
        glow(img, head, y, 3, kWhite, 1.2f);
      }
      break;
    case 4:  // violet rail slug with a long wake
      glow_segment(img, 4, c, 21, c, 3.5f, rgb255(150, 100, 255), 0.6f + 0.15f * (f % 2));
      glow_ellipse(img, 23, c, 5.5f, 3.2f, rgb255(210, 180, 255), 1.4f);
      glow_ellipse(img, 23, c, 3, 1.6f, kWhite, 1.5f);
      break;
    case 5: orb(img, 7, rgb255(90, 255, 130), f, 8501); break;  // green plasma
    case 6: bolt(img, 16, 4, rgb255(255, 210, 80), f); break;   // heavy turret bolt
    case 7:                                                     // red plasma droplet
      tail(img, c + 6, 20, 7, rgb255(255, 70, 40), f, 8701);
      orb(img, 6, rgb255(255, 90, 60), f, 8702);
      break;
    case 8:  // teal lance with rings running along it, brightest mid-way
      glow_segment(img, 4, c, 25, c, 2.4f, rgb255(60, 255, 200), 1.1f);
      for (int k = 0; k < 3; ++k) {
        float u = std::fmod(k / 3.0f + f / 12.0f, 1.0f);
        glow_ellipse(img, 6 + u * 18, c, 2.2f, 5.5f, rgb255(140, 255, 220),
                     0.9f * std::sin(u * 3.14159f));
      }
      glow(img, 25, c, 3.5f, kWhite, 1.3f);
      break;
    default: {  // pink healing spark: a turning four-point star
      float a = f * 0.3927f;
      for (int arm = 0; arm < 2; ++arm) {
        float ang = a + arm * 1.5708f, dx = std::cos(ang) * 10, dy = std::sin(ang) * 10;
        glow_segment(img, c - dx, c - dy, c + dx, c + dy, 2.5f, rgb255(255, 120, 220), 1.2f);
      }
      glow(img, c, c, 8, rgb255(255, 150, 230), 0.8f);
      glow(img, c, c, 3, kWhite, 1.4f);
    }
  }
}

}  // namespace

Image bullet_strip(int gun) {
  const int cell = gun == 2 ? 64 : 32;
  Image img(cell * 4, cell);
  for (int f = 0; f < 4; ++f) {
    Image one(cell, cell);
    draw_gun(one, gun, f);
    blur(one, 1, 1);  // a touch of softness: no glow edge is sharper than about three pixels
    fade_rim(one, 4);
    paste(img, one, f * cell, 0);
  }
  clamp_all(img);
  return img;
}

}  // namespace assetgen
