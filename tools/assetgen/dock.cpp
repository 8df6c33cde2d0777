// The dock screen: the hangar inside the base, the console panel behind the
// five buttons, the button plate and the five icons.
#include <cmath>

#include "art.h"
#include "hull.h"
#include "noise.h"
#include "shipkit.h"
#include "space.h"

namespace assetgen {
namespace {

float fract(float v) { return v - std::floor(v); }
// 1 on a grid line of the given width (in cells), 0 elsewhere, softened.
float grid_line(float v, float width) {
  float f = fract(v);
  float d = std::min(f, 1 - f);
  return std::clamp(1 - (d - width) / 0.02f, 0.0f, 1.0f);
}

// The hangar as a box-shaped room seen from its open end; each pixel is a ray.
struct Hangar {
  Image window_view;  // what the great window at the far end shows

  Rgb shade(float u, float v) const {
    const float floor_y = -1, ceil_y = 1.3f, wall_x = 2.2f, back_z = 8;
    float best = 1e9f;
    int hit = 0;
    auto consider = [&](float t, int id) {
      if (t > 0 && t < best) best = t, hit = id;
    };
    if (v < 0) consider(floor_y / v, 1);
    if (v > 0) consider(ceil_y / v, 2);
    if (u != 0) consider((u > 0 ? wall_x : -wall_x) / u, 3);
    consider(back_z, 4);
    float x = u * best, y = v * best, z = best;
    float fog = std::exp(-z * 0.12f);
    float grime = 0.8f + 0.4f * fbm2(x * 3 + z * 2, y * 3 + z, 3, 8801);
    Rgb c;
    // Two light strips run along the ceiling; everything near them is brighter.
    float light = 0.35f + 0.65f * (std::exp(-std::pow(x - 1.1f, 2.0f) * 2) +
                                   std::exp(-std::pow(x + 1.1f, 2.0f) * 2));
    switch (hit) {
      case 1: {  // deck: plates, a hazard-striped landing pad, light pooling under the strips
        c = rgb255(58, 64, 76) * (light * grime) * (1 - 0.5f * grid_line(x * 1.0f, 0.01f)) *
            (1 - 0.5f * grid_line(z * 0.8f, 0.01f));
        float pad = std::hypot(x, (z - 4.2f) * 1.0f);
        if (std::fabs(pad - 1.3f) < 0.05f) c = rgb255(90, 170, 255) * 1.1f;
        if (std::fabs(x) > 1.7f && std::fabs(x) < 1.85f)
          c = fract(z * 2) < 0.5f ? rgb255(200, 160, 40) : rgb255(30, 30, 30);
        break;
      }
      case 2: {  // ceiling: girders and the two light strips
        c = rgb255(36, 40, 50) * grime * (1 - 0.6f * grid_line(z * 0.7f, 0.04f));
        if (std::fabs(std::fabs(x) - 1.1f) < 0.1f) c = rgb255(230, 240, 255);
        break;
      }
      case 3: {  // walls: panels, a row of blue lights, doors
        c = rgb255(70, 78, 92) * (grime * 0.8f) * (1 - 0.45f * grid_line(z * 1.0f, 0.02f)) *
            (1 - 0.45f * grid_line(y * 1.6f, 0.02f));
        if (std::fabs(y - 0.55f) < 0.03f) c = rgb255(80, 160, 255);
        if (fract(z / 3) < 0.16f && y < 0.4f)
          c = c * 0.45f + rgb255(160, 110, 40) * (fract(y * 6) < 0.5f ? 0.3f : 0.0f);
        break;
      }
      default: {  // the far wall, most of it a window onto space
        bool glass = std::fabs(x) < 1.8f && y > -0.6f && y < 1.0f;
        if (glass) {
          float sx = (x + 1.8f) / 3.6f * (window_view.w - 1),
                sy = (1.0f - y) / 1.6f * (window_view.h - 1);
          Rgba s = sample(window_view, sx, sy);
          c = Rgb{s.r, s.g, s.b} * (1 / std::max(fog, 0.2f));
        } else {
          c = rgb255(64, 70, 84) * grime * (1 - 0.5f * grid_line(x * 1.2f, 0.02f));
        }
        if (glass && (std::fabs(std::fabs(x) - 1.8f) < 0.05f || std::fabs(y - 1.0f) < 0.04f ||
                      std::fabs(y + 0.6f) < 0.04f))
          c = rgb255(150, 200, 255);
      }
    }
    return mix(rgb255(8, 12, 22), c, fog);
  }
};

Image window_scene() {
  Image view = nebula(480, 214, 4, 8802);
  star_field(view, 700, 8803);
  // The limb of the moon below, lit from the left.
  for (int y = 0; y < view.h; ++y)
    for (int x = 0; x < view.w; ++x) {
      float d = std::hypot(x - 300.0f, y - 560.0f) - 420;
      if (d < 0)
        view.at(x, y) =
            premul(rgb255(40, 90, 150) * std::clamp(0.3f - (x - 300) / 900.0f, 0.05f, 1.0f), 1);
      else if (d < 10)
        view.at(x, y) = over(premul(rgb255(120, 190, 255), 0.6f * (1 - d / 10)), view.at(x, y));
    }
  return view;
}

// The centre line of the console: through the five buttons, as the panel sees
// them (the game draws it at scale 1.2 centred at (820, 660)).
Poly console_path() {
  const Vec2 buttons[5] = {{648, 716}, {735, 709}, {818, 694}, {898, 666}, {971, 627}};
  Poly path;
  for (Vec2 b : buttons) path.push_back({180 + (b.x - 820) / 1.2f, 80 + (b.y - 660) / 1.2f});
  Vec2 head = path[0] - (path[1] - path[0]) * 0.5f, tail = path[4] + (path[4] - path[3]) * 0.45f;
  path.insert(path.begin(), head);
  path.push_back(tail);
  return path;
}

// A band of the given half width around a path.
Poly band(const Poly& path, float half) {
  Poly left, right;
  for (size_t i = 0; i < path.size(); ++i) {
    Vec2 a = path[i == 0 ? 0 : i - 1], b = path[std::min(i + 1, path.size() - 1)];
    Vec2 d = b - a;
    float len = std::max(std::hypot(d.x, d.y), 1e-3f);
    Vec2 n{-d.y / len * half, d.x / len * half};
    left.push_back(path[i] + n);
    right.push_back(path[i] - n);
  }
  for (auto it = right.rbegin(); it != right.rend(); ++it) left.push_back(*it);
  return left;
}

void stroke(Image& img, const Poly& path, float width, Rgb colour, float alpha = 1) {
  for (size_t i = 0; i + 1 < path.size(); ++i)
    fill(img, segment(path[i], path[i + 1], width), colour, alpha);
}

// Icons: a light pictogram over a dark halo of itself, 32 by 32.
struct Icon {
  Image img{32, 32};
  std::vector<std::pair<Poly, bool>> shapes;  // outline, and whether it is a stroke path
  std::vector<float> widths;
  void add_fill(const Poly& p) { shapes.push_back({p, false}), widths.push_back(0); }
  void add_stroke(const Poly& p, float w) { shapes.push_back({p, true}), widths.push_back(w); }
  Image render(Rgb colour) {
    for (int pass = 0; pass < 2; ++pass)
      for (size_t i = 0; i < shapes.size(); ++i) {
        const auto& [p, is_stroke] = shapes[i];
        Rgb c = pass == 0 ? rgb255(4, 8, 14) : colour;
        float grow = pass == 0 ? 2.4f : 0;
        if (is_stroke) {
          stroke(img, p, widths[i] + grow, c, pass == 0 ? 0.85f : 1);
        } else if (pass == 0) {
          Poly closed = p;
          closed.push_back(p[0]);
          stroke(img, closed, grow, c, 0.85f);
          fill(img, p, c, 0.85f);
        } else {
          fill(img, p, c);
        }
      }
    return img;
  }
};

}  // namespace

Image dock_interior() {
  Hangar room{window_scene()};
  Image img(1024, 768);
  for (int y = 0; y < 768; ++y)
    for (int x = 0; x < 1024; ++x) {
      Rgb sum;
      for (int s = 0; s < 4; ++s) {  // four rays a pixel for clean lines
        float u = (x + 0.25f + 0.5f * (s & 1) - 512) / 560.0f,
              v = (300 - (y + 0.25f + 0.5f * (s >> 1))) / 560.0f;
        sum = sum + room.shade(u, v);
      }
      img.at(x, y) = premul(sum * 0.25f, 1);
    }
  clamp_all(img);
  return img;
}

Image dock_panel() {
  const Palette& p = faction_palette(1);
  Hull h(360, 160, 8901);
  Poly path = smooth(console_path(), 0);
  Poly outline = band(path, 30);
  h.part(smooth(outline, 2), metal_of(p), 0, 6, 6);
  h.part(smooth(band(path, 24), 2), paint_of(p), 6, 3, 3);
  h.plates(band(path, 22), 16, 16, 0.5f);
  // A lit rail along the lower edge and a recessed track under the buttons.
  Poly rail;
  for (Vec2 v : path) rail.push_back(v + Vec2{0, 25});
  for (size_t i = 0; i + 1 < rail.size(); ++i)
    h.emit(segment(rail[i], rail[i + 1], 2.5f), p.trim * 1.2f, 1);
  for (size_t i = 1; i + 1 < path.size(); ++i) {
    h.part(regular(path[i].x, path[i].y, 21, 8, 22.5f), metal_of(p), 9, -2, 2);
    h.beacon(path[i] + Vec2{0, -22}, 1.6f, p.light);
  }
  return h.render();
}

Image button_back() {
  const Palette& p = faction_palette(1);
  Hull h(42, 42, 8902, 3);
  h.part(regular(21, 21, 21, 8, 22.5f), metal_of(p), 0, 4, 4);
  h.part(regular(21, 21, 16, 8, 22.5f), Material{rgb255(30, 50, 90), 0.6f, 40, 0.1f}, 2, 1.5f, 3);
  h.emit(std::vector<Vec2>{{8, 5}, {34, 5}, {36, 7}, {6, 7}}, p.light, 0.8f);
  Image img = h.render();
  return img;
}

Image button_icon(const char* name) {
  const std::string n = name;
  const Rgb colour = rgb255(190, 230, 255);
  Icon icon;
  if (n == "kor") {  // the ship: a small arrow-winged silhouette, nose up
    icon.add_fill({{16, 3},
                   {20, 14},
                   {28, 24},
                   {28, 28},
                   {19, 25},
                   {16, 29},
                   {13, 25},
                   {4, 28},
                   {4, 24},
                   {12, 14}});
  } else if (n == "i") {  // information
    icon.add_stroke(ellipse(16, 16, 12, 12, 40), 2.5f);
    icon.shapes.back().first.push_back(icon.shapes.back().first.front());
    icon.add_fill(ellipse(16, 9.5f, 2.2f, 2.2f, 16));
    icon.add_fill(rect(14.3f, 13.5f, 17.7f, 24));
  } else if (n == "prod") {  // selling: a price tag
    icon.add_fill({{4, 16}, {13, 6}, {28, 6}, {28, 26}, {13, 26}});
    Image img = icon.render(colour);
    Rgb ink = rgb255(20, 40, 70);
    fill(img, ellipse(12, 16, 2.4f, 2.4f, 16), ink);
    stroke(img, {{17, 12}, {24, 12}}, 2, ink);
    stroke(img, {{17, 20}, {24, 20}}, 2, ink);
    return img;
  } else if (n == "shop") {  // buying: a cart
    icon.add_stroke({{3, 6}, {8, 6}, {11, 20}, {26, 20}, {28, 10}, {9, 10}}, 2.5f);
    icon.add_fill(ellipse(12, 25, 2.6f, 2.6f, 16));
    icon.add_fill(ellipse(24, 25, 2.6f, 2.6f, 16));
  } else {  // leaving: an arrow out through a door
    icon.add_stroke({{14, 6}, {5, 6}, {5, 26}, {14, 26}}, 2.5f);
    icon.add_stroke({{11, 16}, {24, 16}}, 3);
    icon.add_fill({{22, 9}, {30, 16}, {22, 23}});
  }
  return icon.render(colour);
}

}  // namespace assetgen
