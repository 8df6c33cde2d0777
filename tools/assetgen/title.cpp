// The title picture: the gate ring over a planet's limb, the ships of two
// factions and the name in chamfered chrome letters.
#include <cmath>

#include "art.h"
#include "hull.h"
#include "noise.h"
#include "space.h"

namespace assetgen {
namespace {

// Chamfered capitals on a 100-unit-high grid: (outlines, width). Inner
// outlines cut holes (even-odd).
struct Letter {
  std::vector<Poly> parts;
  float width;
};

// clang-format off
Letter letter(char ch) {
  switch (ch) {
    case 'V': return {{{{0, 0}, {24, 0}, {50, 70}, {76, 0}, {100, 0}, {62, 100}, {38, 100}}}, 100};
    case 'O': return {{{{26, 0}, {64, 0}, {90, 26}, {90, 74}, {64, 100}, {26, 100}, {0, 74}, {0, 26}},
                       {{34, 22}, {56, 22}, {66, 32}, {66, 68}, {56, 78}, {34, 78}, {24, 68}, {24, 32}}}, 90};
    case 'I': return {{rect(0, 0, 24, 100)}, 24};
    case 'D': return {{{{0, 0}, {62, 0}, {90, 28}, {90, 72}, {62, 100}, {0, 100}},
                       {{24, 22}, {52, 22}, {66, 36}, {66, 64}, {52, 78}, {24, 78}}}, 90};
    case 'G': return {{{{26, 0}, {90, 0}, {90, 22}, {34, 22}, {24, 32}, {24, 68}, {34, 78}, {66, 78}, {66, 62},
                        {46, 62}, {46, 42}, {90, 42}, {90, 74}, {64, 100}, {26, 100}, {0, 74}, {0, 26}}}, 90};
    case 'A': return {{{{0, 100}, {0, 30}, {30, 0}, {70, 0}, {100, 30}, {100, 100}, {76, 100}, {76, 70}, {24, 70}, {24, 100}},
                       {{24, 48}, {76, 48}, {76, 38}, {60, 22}, {40, 22}, {24, 38}}}, 100};
    case 'T': return {{{{0, 0}, {100, 0}, {100, 22}, {62, 22}, {62, 100}, {38, 100}, {38, 22}, {0, 22}}}, 100};
    default: return {{{{0, 0}, {90, 0}, {90, 22}, {24, 22}, {24, 39}, {76, 39}, {76, 61}, {24, 61}, {24, 78}, {90, 78},
                       {90, 100}, {0, 100}}}, 90};  // E
  }
}
// clang-format on

// The name as lit chrome: a silver top fading into steel blue, bevelled edges.
Image lettering(const char* text, float height) {
  const float k = height / 100, gap = 16 * k, pad = 24;
  float total = 0;
  for (const char* c = text; *c; ++c) total += letter(*c).width * k + (c[1] ? gap : 0);
  Hull h(int(total + 2 * pad), int(height + 2 * pad), 9901, 2);
  float x = pad;
  Material chrome{rgb255(200, 214, 236), 1.0f, 40, 0.05f};
  for (const char* c = text; *c; ++c) {
    Letter l = letter(*c);
    std::vector<Poly> outlines;
    for (const Poly& p : l.parts) outlines.push_back(translate(scale(p, {0, 0}, k, k), {x, pad}));
    h.part(outlines, chrome, 0, 9, 6);
    x += l.width * k + gap;
  }
  // Paint the lower half steel blue: a horizon line, as chrome lettering has.
  h.paint(rect(0, pad + height * 0.52f, total + 2 * pad, pad + height), rgb255(70, 110, 190),
          0.85f);
  h.paint(rect(0, pad + height * 0.5f, total + 2 * pad, pad + height * 0.53f),
          rgb255(255, 255, 255), 0.6f);
  return h.render();
}

void gate_ring(Image& img, float cx, float cy, float r) {
  for (int y = int(cy - r - 40); y < int(cy + r + 40); ++y)
    for (int x = int(cx - r - 40); x < int(cx + r + 40); ++x) {
      if (!img.inside(x, y)) continue;
      float dx = x + 0.5f - cx, dy = y + 0.5f - cy, d = std::hypot(dx, dy) / r,
            a = std::atan2(dy, dx);
      // The vortex inside: violet arms spiralling in, darkest at the heart so the title reads.
      float spiral = 0.5f + 0.5f * std::sin(4 * a + 12 * d);
      float n = fbm2(dx / 60, dy / 60, 4, 9902);
      float inside = std::clamp((1 - d) * 6, 0.0f, 1.0f) * d * d;
      Rgb c = rgb255(120, 70, 230) * (inside * spiral * n * 0.9f);
      // The ring itself: a bright band with a soft halo.
      float band = std::exp(-std::pow((d - 1) * r / 5, 2.0f));
      float halo = std::exp(-std::pow((d - 1) * r / 26, 2.0f)) * 0.45f;
      c = c + rgb255(150, 200, 255) * band + rgb255(90, 110, 255) * halo;
      img.put(x, y, Rgba{c.r, c.g, c.b, 0}, Blend::Add);
    }
}

void planet_limb(Image& img, float cx, float cy, float r) {
  for (int y = 0; y < img.h; ++y)
    for (int x = 0; x < img.w; ++x) {
      float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy) - r;
      if (d < 0) {
        float lit = std::clamp(-d / 120, 0.0f, 1.0f);
        float n = fbm2(x / 90.0f, y / 30.0f, 5, 9903);
        Rgb ground = mix(rgb255(20, 40, 80), rgb255(60, 110, 150), n);
        img.at(x, y) = premul(
            ground * (0.25f + 0.35f * (1 - lit)) + rgb255(120, 180, 255) * (0.5f * std::exp(d / 8)),
            1);
      } else if (d < 40) {
        img.put(x, y, premul(rgb255(110, 170, 255), 0.55f * std::pow(1 - d / 40, 2.5f)));
      }
    }
}

}  // namespace

Image title_picture() {
  Image img = nebula(1024, 768, 4, 9904);
  star_field(img, 1400, 9905);
  planet_limb(img, 512, 1640, 1060);
  gate_ring(img, 512, 250, 200);
  // A fighter of each side heading for the gate.
  Image fighter = ship_picture(1), raider = ship_picture(2);
  draw_sprite(img, fighter, 250, 520, 0.42f, 28, 1, Blend::Over);
  draw_sprite(img, raider, 800, 540, 0.36f, -30, 1, Blend::Over);
  Image name = lettering("VOIDGATE", 92);
  glow_ellipse(img, 512, 252, 420, 70, rgb255(40, 50, 120), 0.6f, Blend::Over);
  draw_sprite(img, name, 512, 252, 1, 0, 1, Blend::Over);
  clamp_all(img);
  return img;
}

}  // namespace assetgen
