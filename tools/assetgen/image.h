// The picture every generator draws into: floating-point RGBA with
// premultiplied alpha, so compositing, glows and downsampling stay exact.
#pragma once

#include <algorithm>
#include <vector>

namespace assetgen {

struct Rgb {
  float r = 0, g = 0, b = 0;
};

inline Rgb operator*(Rgb c, float k) { return {c.r * k, c.g * k, c.b * k}; }
inline Rgb operator*(Rgb a, Rgb b) { return {a.r * b.r, a.g * b.g, a.b * b.b}; }
inline Rgb operator+(Rgb a, Rgb b) { return {a.r + b.r, a.g + b.g, a.b + b.b}; }
inline Rgb mix(Rgb a, Rgb b, float t) { return a * (1 - t) + b * t; }
// Colours are written as 0..255 in the art code, because that is how they are picked.
inline Rgb rgb255(int r, int g, int b) { return {r / 255.0f, g / 255.0f, b / 255.0f}; }

// Premultiplied: r, g, b already carry the alpha.
struct Rgba {
  float r = 0, g = 0, b = 0, a = 0;
};

inline Rgba premul(Rgb c, float a) { return {c.r * a, c.g * a, c.b * a, a}; }
inline Rgba operator*(Rgba c, float k) { return {c.r * k, c.g * k, c.b * k, c.a * k}; }
inline Rgba operator+(Rgba x, Rgba y) { return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a}; }
// Porter-Duff "source over destination".
inline Rgba over(Rgba src, Rgba dst) { return src + dst * (1 - src.a); }

enum class Blend { Over, Add };

struct Image {
  int w = 0, h = 0;
  std::vector<Rgba> px;

  Image() = default;
  Image(int width, int height) : w(width), h(height), px(size_t(width) * height) {}

  Rgba& at(int x, int y) { return px[size_t(y) * w + x]; }
  const Rgba& at(int x, int y) const { return px[size_t(y) * w + x]; }
  bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h; }

  // Writes a premultiplied colour with the given blend; off-picture is ignored.
  void put(int x, int y, Rgba c, Blend blend = Blend::Over) {
    if (!inside(x, y)) return;
    Rgba& d = at(x, y);
    if (blend == Blend::Over) {
      d = over(c, d);
    } else {
      d = d + c;
      d.a = std::min(d.a, 1.0f);
    }
  }
  void fill(Rgba c) { std::fill(px.begin(), px.end(), c); }
};

// Bilinear sample in pixel coordinates (pixel centres at +0.5); outside is clear.
Rgba sample(const Image& img, float x, float y);

// Averages factor x factor blocks: the anti-aliasing step after supersampled drawing.
Image downsample(const Image& src, int factor);

// Draws src onto dst centred at (cx, cy), scaled and turned clockwise by
// degrees, with an extra alpha: the same placement the game uses for sprites.
void draw_sprite(Image& dst, const Image& src, float cx, float cy, float scale, float degrees,
                 float alpha, Blend blend);

// Places src with its top-left corner at (x, y), unscaled.
void paste(Image& dst, const Image& src, int x, int y, Blend blend = Blend::Over);

// A soft round light, added (Blend::Add) or laid over (Blend::Over):
// Gaussian-like falloff to nothing at `radius`.
void glow(Image& img, float cx, float cy, float radius, Rgb colour, float strength,
          Blend blend = Blend::Add);
// The same stretched: radii along x and y.
void glow_ellipse(Image& img, float cx, float cy, float rx, float ry, Rgb colour, float strength,
                  Blend blend = Blend::Add);

// Soft light around a line segment (a bolt, a streak): falls to nothing at `radius`.
void glow_segment(Image& img, float ax, float ay, float bx, float by, float radius, Rgb colour,
                  float strength, Blend blend = Blend::Add);

// Multiplies every channel by k (fades a whole picture).
void scale_all(Image& img, float k);

// Clamps to the displayable range after additive work.
void clamp_all(Image& img);

// Separable box blur, `passes` times (three passes look Gaussian).
void blur(Image& img, int radius, int passes = 3);
void blur(std::vector<float>& v, int w, int h, int radius, int passes = 3);

}  // namespace assetgen
