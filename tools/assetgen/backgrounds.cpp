// Space behind the battle: the far nebula field and the two tiled star layers.
#include <cmath>

#include "art.h"
#include "noise.h"
#include "rng.h"
#include "space.h"

namespace assetgen {
namespace {

// Colour of the nebula for a density d in 0..1 and a hue mix t in 0..1.
Rgb nebula_colour(float d, float t) {
  Rgb violet = rgb255(92, 40, 140), blue = rgb255(30, 70, 150), teal = rgb255(20, 120, 130),
      rose = rgb255(170, 60, 90);
  Rgb hue = t < 0.5f ? mix(violet, blue, t * 2) : mix(blue, teal, (t - 0.5f) * 2);
  hue = mix(hue, rose, std::clamp((d - 0.7f) * 2.5f, 0.0f, 0.6f) * (1 - t));
  return hue * d;
}

}  // namespace

// The nebula is soft, so it is worked out on a coarse grid and stretched.
Image nebula(int w, int h, int step, uint32_t seed) {
  int cw = w / step + 2, ch = h / step + 2;
  Image coarse(cw, ch);
  for (int y = 0; y < ch; ++y)
    for (int x = 0; x < cw; ++x) {
      float u = x * step / 420.0f, v = y * step / 420.0f;
      // Domain warping gives the wisps their curl.
      float wx = fbm2(u + 3.1f, v + 1.7f, 4, seed + 1), wy = fbm2(u - 2.3f, v + 5.2f, 4, seed + 2);
      float d = fbm2(u + 1.8f * wx, v + 1.8f * wy, 6, seed + 3);
      d = std::clamp((d - 0.38f) * 2.2f, 0.0f, 1.0f);
      d = d * d * (3 - 2 * d);
      // A broad diagonal band keeps the cloud in one part of the sky.
      float band = std::exp(-std::pow((u - v * 0.8f - 0.9f) / 1.6f, 2.0f));
      float dust = std::clamp((fbm2(u * 2.5f, v * 2.5f, 5, seed + 4) - 0.45f) * 3, 0.0f, 1.0f);
      float t = fbm2(u * 0.7f, v * 0.7f, 3, seed + 5);
      Rgb c = nebula_colour(d * (0.25f + 0.75f * band), std::clamp((t - 0.3f) * 2.5f, 0.0f, 1.0f));
      c = c * (0.5f * (1 - 0.7f * dust));
      coarse.at(x, y) = premul(c, 1);
    }
  Image out(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      out.at(x, y) = sample(coarse, (x + 0.5f) / step + 0.5f, (y + 0.5f) / step + 0.5f);
  return out;
}

Rgb star_tint(Rng& rng) {
  float t = rng.uniform();
  if (t < 0.15f) return rgb255(255, 200, 160);
  if (t < 0.35f) return rgb255(180, 200, 255);
  if (t < 0.45f) return rgb255(255, 240, 200);
  return rgb255(235, 240, 255);
}

// A star as a crisp point with a little spill, added to the picture.
void star(Image& img, float x, float y, float brightness, Rgb tint, bool wrap) {
  auto add = [&](int px, int py, float k) {
    if (wrap) {
      px = (px % img.w + img.w) % img.w;
      py = (py % img.h + img.h) % img.h;
    }
    img.put(px, py, Rgba{tint.r * k, tint.g * k, tint.b * k, std::min(k, 1.0f)}, Blend::Add);
  };
  int ix = int(x), iy = int(y);
  add(ix, iy, brightness);
  if (brightness > 0.6f) {
    float s = brightness * 0.35f;
    add(ix + 1, iy, s);
    add(ix - 1, iy, s);
    add(ix, iy + 1, s);
    add(ix, iy - 1, s);
  }
  if (brightness > 1.1f)  // the rare bright ones get short spikes
    for (int r = 2; r <= 5; ++r) {
      float s = brightness * 0.3f / r;
      add(ix + r, iy, s);
      add(ix - r, iy, s);
      add(ix, iy + r, s);
      add(ix, iy - r, s);
    }
}

void star_field(Image& img, int count, uint32_t seed) {
  Rng rng(seed);
  for (int i = 0; i < count; ++i) {
    float b = std::pow(rng.uniform(), 6.0f) * 0.9f + 0.08f;
    star(img, rng.range(0, img.w), rng.range(0, img.h), b, star_tint(rng), false);
  }
}

Image deep_field() {
  const int w = 2200, h = 1700;
  Image img = nebula(w, h, 4, 4001);
  star_field(img, 9000, 4002);
  Rng rng(4003);
  for (int i = 0; i < 40; ++i) {
    float x = rng.range(0, w), y = rng.range(0, h);
    Rgb tint = star_tint(rng);
    glow(img, x, y, rng.range(6, 14), tint, 0.25f);
    star(img, x, y, rng.range(1.1f, 1.6f), tint, false);
  }
  clamp_all(img);
  return img;
}

// Seamless tiles: stars wrap around the edges. Layer 1 is far (small, dim,
// many), layer 2 near (fewer, brighter). Empty space stays pure black.
Image star_layer(int n) {
  const int size = n == 1 ? 512 : 768;
  Image img(size, size);
  Rng rng(n == 1 ? 5001 : 5002);
  int count = n == 1 ? 420 : 150;
  for (int i = 0; i < count; ++i) {
    // Every lit pixel must be bright: a dim one would be an opaque dark speck
    // over the planets, since the layer is cut out by its pure black alone.
    float b = n == 1 ? 0.42f + 0.4f * std::pow(rng.uniform(), 3.0f)
                     : 0.5f + 0.9f * std::pow(rng.uniform(), 4.0f);
    star(img, rng.range(0, size), rng.range(0, size), b, star_tint(rng), true);
  }
  clamp_all(img);
  return img;
}

}  // namespace assetgen
