// The two planets of the far background, lit from the upper left, with
// soft atmospheres that fade out through the alpha channel.
#include <cmath>

#include "art.h"
#include "noise.h"

namespace assetgen {
namespace {

struct World {
  int size;      // picture size
  float radius;  // of the solid disc
  float haze;    // width of the atmosphere beyond it
  Rgb air;       // atmosphere colour
  Rgb (*surface)(float lon, float lat, float x, float y, float z);
};

// A banded gas giant in warm tones, with a storm.
Rgb giant_surface(float lon, float lat, float, float, float) {
  float turb = fbm2(lon * 3, lat * 12, 5, 7101) - 0.5f;
  float l = lat + 0.07f * turb;
  float band = std::clamp(
      0.5f + 0.3f * std::sin(l * 11 + 1.5f * std::sin(l * 5)) + 0.2f * std::sin(l * 27 + 1), 0.0f,
      1.0f);
  float fine = fbm2(lon * 8, lat * 60, 3, 7102);
  Rgb light = rgb255(232, 196, 150), mid = rgb255(196, 122, 72), dark = rgb255(120, 64, 44);
  Rgb c = mix(mix(dark, mid, band), light, std::clamp(band * band * fine * 1.6f, 0.0f, 1.0f));
  // The storm: an oval eye in the southern belt.
  float dx = (lon - 0.8f) / 0.22f, dy = (lat + 0.32f) / 0.07f;
  float eye = std::exp(-(dx * dx + dy * dy));
  return mix(c, rgb255(210, 90, 60), eye * 0.8f);
}

// A cold ocean moon with ice caps and clouds.
Rgb moon_surface(float, float lat, float x, float y, float z) {
  float land = fbm3(x * 2.2f, y * 2.2f, z * 2.2f, 6, 7201);
  float cloud = fbm3(x * 3.5f + 4, y * 5.0f, z * 3.5f, 5, 7202);
  Rgb sea = rgb255(24, 70, 130), shore = rgb255(60, 120, 120), rock = rgb255(110, 118, 104);
  Rgb c = land < 0.52f ? mix(sea * 0.8f, sea, land / 0.52f)
                       : mix(shore, rock, std::clamp((land - 0.52f) * 5, 0.0f, 1.0f));
  float ice = std::clamp((std::fabs(lat) - 1.05f) * 4 + (land - 0.5f), 0.0f, 1.0f);
  c = mix(c, rgb255(230, 238, 245), ice);
  return mix(c, rgb255(240, 244, 250), std::clamp((cloud - 0.55f) * 3.0f, 0.0f, 0.85f));
}

Image render(const World& w) {
  Image img(w.size, w.size);
  const float c = w.size * 0.5f;
  const float lx = -0.62f, ly = -0.5f, lz = 0.6f;  // the sun, upper left and in front
  for (int py = 0; py < w.size; ++py)
    for (int px = 0; px < w.size; ++px) {
      float dx = (px + 0.5f - c) / w.radius, dy = (py + 0.5f - c) / w.radius;
      float d = std::sqrt(dx * dx + dy * dy);
      float edge = std::clamp((1 - d) * w.radius + 0.5f, 0.0f, 1.0f);  // anti-aliased rim
      Rgba out;
      if (edge > 0) {
        float nz = std::sqrt(std::max(0.0f, 1 - dx * dx - dy * dy));
        float lon = std::atan2(dx, nz), lat = std::asin(std::clamp(-dy, -1.0f, 1.0f));
        float sun = dx * lx + dy * ly + nz * lz;
        float lit = std::clamp(sun * 1.4f + 0.08f, 0.0f, 1.0f);
        Rgb s = w.surface(lon, lat * 1.0f, dx, dy, nz);
        float rim = std::pow(1 - nz, 3.0f) * std::clamp(sun + 0.4f, 0.0f, 1.0f);
        // Kept a little dim: a far layer must not compete with the ships.
        Rgb col = (s * (0.03f + lit) + w.air * rim * 0.9f) * 0.85f;
        out = premul({std::min(col.r, 1.0f), std::min(col.g, 1.0f), std::min(col.b, 1.0f)}, edge);
      }
      // The atmosphere: a glow beyond the rim, brighter on the sunlit side.
      float beyond = (d - 1) * w.radius;
      if (beyond > -2 && beyond < w.haze) {
        float side =
            std::clamp(0.35f + 0.8f * (-(dx * lx + dy * ly) / std::max(d, 1e-3f)), 0.1f, 1.0f);
        float k = std::pow(1 - std::clamp(beyond / w.haze, 0.0f, 1.0f), 2.2f) * side * 0.75f;
        out = over(out, premul(w.air, k));
      }
      img.at(px, py) = out;
    }
  return img;
}

}  // namespace

Image planet(int layer) {
  if (layer == 2) return render({340, 142, 20, rgb255(255, 190, 130), giant_surface});
  return render({240, 92, 18, rgb255(120, 190, 255), moon_surface});
}

}  // namespace assetgen
