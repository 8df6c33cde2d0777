// A lit, embossed surface for ships, turrets, the station and debris.
//
// Parts are laid down as outlines with a height profile; after all parts,
// grooves and lights are in place, render() turns the height field into
// normals and lights everything from one fixed direction, so every hull of
// the game shares the same light, metal and panel-line look.
#pragma once

#include <cstdint>
#include <vector>

#include "image.h"
#include "shapes.h"

namespace assetgen {

struct Material {
  Rgb albedo;
  float spec = 0.35f;   // strength of the highlight
  float gloss = 30;     // tightness of the highlight
  float grime = 0.18f;  // how much noise darkens the paint
};

class Hull {
 public:
  // Pictures are drawn `ss` times larger internally and averaged down.
  Hull(int width, int height, uint32_t seed, int ss = 2);

  int width() const { return w_; }
  int height() const { return h_; }

  // A raised plate: height climbs from `base` at its outline to base + lift
  // over `bevel` pixels with a rounded edge, flat inside.
  void part(const Poly& outline, const Material& m, float base, float lift, float bevel);
  // The same with holes: inner outlines cut through (even-odd).
  void part(const std::vector<Poly>& outlines, const Material& m, float base, float lift,
            float bevel);
  // A rounded body: the height climbs all the way to the middle of the part.
  void dome(const Poly& outline, const Material& m, float base, float lift);
  // A canopy: a glossy dome with a tinted inner glow and a sky reflection.
  void glass(const Poly& outline, Rgb tint, float base, float lift);

  // A panel line cut into the surface (only where there is hull).
  void groove(Vec2 a, Vec2 b, float width = 1.6f, float depth = 1.2f);
  void groove_path(const Poly& path, bool closed, float width = 1.6f, float depth = 1.2f);
  // Staggered plating inside a region: faint seams and a slight tint per plate.
  void plates(const Poly& region, float cell_w, float cell_h, float depth = 0.6f);
  // Changes the paint without changing the shape (stripes, markings).
  void paint(const Poly& region, Rgb colour, float amount = 1);
  // Self-lit paint: windows, light strips, hot nozzle throats.
  void emit(const Poly& region, Rgb colour, float strength = 1);
  // Soft light that also spills past the hull (engine plumes, beacons).
  void halo(Vec2 centre, float rx, float ry, Rgb colour, float strength);
  // A beacon: an emissive dot with a halo.
  void beacon(Vec2 centre, float radius, Rgb colour);
  // An engine plume below a nozzle, pointing down the picture (ships fly nose up).
  void plume(Vec2 nozzle, float width, float length, Rgb colour);

  Image render() const;

 private:
  struct Covered {
    int x0, y0, x1, y1;  // box of the part in internal pixels
    Mask mask;           // coverage over that box
  };
  Covered cover(const Poly& outline) const { return cover(std::vector<Poly>{outline}); }
  Covered cover(const std::vector<Poly>& outlines) const;
  // Distance to the outside for every pixel of the box, in picture pixels.
  std::vector<float> inside_distance(const Covered& c) const;
  void lay(const Covered& c, const Material& m, const std::vector<float>& heights);
  // Calls f(index, coverage) for every pixel of the region that lies on the hull.
  template <class F>
  void on_hull(const Poly& region, F f) {
    Covered c = cover(region);
    for (int y = c.y0; y <= c.y1; ++y)
      for (int x = c.x0; x <= c.x1; ++x) {
        size_t i = idx(x, y);
        float k = c.mask.at(x, y);
        if (k > 0 && cover_[i] > 0) f(i, k);
      }
  }
  Poly up(const Poly& p) const;  // picture -> internal coordinates
  size_t idx(int x, int y) const { return size_t(y) * W_ + x; }

  int w_, h_, ss_, W_, H_;
  uint32_t seed_;
  std::vector<float> height_, cover_, spec_, gloss_, grime_;
  std::vector<Rgb> albedo_, emissive_;
  Image glow_;
};

}  // namespace assetgen
