/*
 * Converts premultiplied float images into 8-bit RGBA, either with real alpha or fully opaque with
 * black as the transparent key.
 */
#include <algorithm>
#include <cmath>

#include "writers.h"

namespace assetgen {
namespace {

// Clamps to [0, 1] and rounds, so 0.5 becomes 128.
uint8_t to8(float v) { return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

Pixels8 to_pixels(const Image& img) {
  Pixels8 out{img.w, img.h, std::vector<uint8_t>(size_t(img.w) * img.h * 4)};
  for (size_t i = 0; i < img.px.size(); ++i) {
    const Rgba& p = img.px[i];
    float a = std::clamp(p.a, 0.0f, 1.0f);
    uint8_t* o = &out.rgba[i * 4];
    o[3] = to8(a);
    if (o[3] == 0) continue;  // fully clear pixels stay pure black as well
    // Dividing by alpha undoes premultiplication: red 0.25 at alpha 0.5 gives 0.5, or 128.
    o[0] = to8(p.r / a);
    o[1] = to8(p.g / a);
    o[2] = to8(p.b / a);
  }
  return out;
}

Pixels8 to_keyed_pixels(const Image& img, Keying keying, int black_below) {
  Pixels8 out{img.w, img.h, std::vector<uint8_t>(size_t(img.w) * img.h * 4)};
  for (size_t i = 0; i < img.px.size(); ++i) {
    const Rgba& p = img.px[i];
    uint8_t* o = &out.rgba[i * 4];
    o[3] = 255;
    // Mostly transparent cutout pixels stay black, the key colour.
    if (keying == Keying::Cutout && p.a < 0.5f) continue;
    float k = keying == Keying::Cutout ? 1.0f / p.a : 1.0f;
    o[0] = to8(p.r * k);
    o[1] = to8(p.g * k);
    o[2] = to8(p.b * k);
    // In Light keying, pixels whose brightest channel is below black_below go to black. Otherwise
    // they are lifted to max(black_below, 1), so opaque (0, 0, 0) with black_below 0 becomes (1,
    // 1, 1).
    int top = std::max({o[0], o[1], o[2]});
    if (keying == Keying::Light) {
      if (top < black_below) o[0] = o[1] = o[2] = 0;
    } else if (top < std::max(black_below, 1)) {
      // Opaque dark pixels must not be read back as the transparent key.
      uint8_t lift = uint8_t(std::max(black_below, 1));
      o[0] = std::max(o[0], lift);
      o[1] = std::max(o[1], lift);
      o[2] = std::max(o[2], lift);
    }
  }
  return out;
}

}  // namespace assetgen
