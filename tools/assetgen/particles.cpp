// Particles: the engine exhaust puff (drawn additively, shrinking) and the
// debris pieces a dying ship throws out (alpha blended).
#include <cmath>

#include "art.h"
#include "hull.h"
#include "noise.h"
#include "rng.h"

namespace assetgen {

Image exhaust_puff() {
  const int size = 96;
  Image img(size, size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      float dx = (x + 0.5f - 48) / 48, dy = (y + 0.5f - 48) / 48;
      float r = std::sqrt(dx * dx + dy * dy);
      float n = fbm2(dx * 3 + 9, dy * 3 + 9, 4, 9101);
      float k = std::exp(-r * r * 5) * (0.7f + 0.6f * n);
      Rgb c = mix(rgb255(90, 120, 255), rgb255(255, 240, 220), std::exp(-r * r * 14));
      img.at(x, y) = Rgba{c.r * k, c.g * k, c.b * k, 1};
    }
  clamp_all(img);
  return img;
}

// A torn plate of hull: a jagged outline, scorched, its broken edge still glowing.
Image debris_piece(int n) {
  const int size = 96;
  Rng rng(9200 + uint64_t(n));
  Poly shard;
  int corners = 6 + n;
  for (int k = 0; k < corners; ++k) {
    float a = 360.0f * k / corners + rng.range(-15, 15);
    float r = rng.range(18, 42) * (k % 2 ? 0.7f : 1.0f);
    shard.push_back({48 + r * std::sin(a * 3.14159f / 180), 48 - r * std::cos(a * 3.14159f / 180)});
  }
  const Rgb paints[4] = {rgb255(150, 150, 156), rgb255(180, 186, 198), rgb255(140, 50, 40),
                         rgb255(60, 130, 110)};
  Hull h(size, size, 9300 + uint32_t(n), 2);
  h.part(shard, Material{paints[n % 4], 0.5f, 30, 0.5f}, 0, 5, 5);
  h.plates(shard, 14, 18, 0.8f);
  for (size_t k = 0; k < shard.size(); k += 2) {
    Vec2 a = shard[k], b = shard[(k + 1) % shard.size()];
    h.emit(segment(a, b, 3.5f), rgb255(255, 120, 30), 0.9f);
    h.halo(a * 0.5f + b * 0.5f, 8, 8, rgb255(255, 110, 20), 0.5f);
  }
  h.groove({48 - 20, 40}, {48 + 22, 56}, 2, 1.5f);
  return h.render();
}

}  // namespace assetgen
