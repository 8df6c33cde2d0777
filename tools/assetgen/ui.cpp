// Small screen furniture: the radar picture, the faction blips and the cursor.
#include <cmath>

#include "art.h"
#include "shapes.h"

namespace assetgen {
namespace {

// A shape with a dark outline, so it reads over bright and dark alike.
void outlined(Image& img, const Poly& shape, const Poly& outline, Rgb colour) {
  fill(img, outline, rgb255(4, 8, 12), 0.9f);
  fill(img, shape, colour);
}

void ring(Image& img, float cx, float cy, float r, float width, Rgb colour, float alpha) {
  fill(img,
       std::vector<Poly>{ellipse(cx, cy, r + width * 0.5f, r + width * 0.5f, 96),
                         ellipse(cx, cy, r - width * 0.5f, r - width * 0.5f, 96)},
       colour, alpha);
}

}  // namespace

// Fills the frame the game draws from (30, 30) to (170, 170).
Image radar_picture() {
  const int size = 140;
  const float c = size * 0.5f;
  Image img(size, size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      float r = std::hypot(x + 0.5f - c, y + 0.5f - c) / c;
      img.at(x, y) = premul(mix(rgb255(10, 34, 40), rgb255(4, 10, 16), std::min(r, 1.0f)), 1);
    }
  Rgb line = rgb255(40, 150, 140);
  for (float r : {20.0f, 40.0f, 60.0f}) ring(img, c, c, r, 1.2f, line, 0.6f);
  fill(img, rect(c - 0.6f, 4, c + 0.6f, size - 4), line, 0.45f);
  fill(img, rect(4, c - 0.6f, size - 4, c + 0.6f), line, 0.45f);
  for (int k = 0; k < 36; ++k) {  // ticks every ten degrees around the edge
    float a = k * 10 * 3.14159265f / 180, len = k % 3 == 0 ? 6.0f : 3.0f;
    fill(img,
         segment({c + std::sin(a) * (66 - len), c - std::cos(a) * (66 - len)},
                 {c + std::sin(a) * 66, c - std::cos(a) * 66}, 1.2f),
         line, 0.8f);
  }
  return img;
}

// Faction 1 a disc, faction 2 a diamond, faction 3 a triangle: shape and colour both tell.
Image blip(int faction) {
  Image img(20, 20);
  Rgb colour = faction_palette(faction).light;
  Poly shape, outline;
  if (faction == 2) {
    shape = regular(10, 10, 7, 4);
    outline = regular(10, 10, 9.5f, 4);
  } else if (faction == 3) {
    shape = regular(10, 11, 7.5f, 3);
    outline = regular(10, 11, 10, 3);
  } else {
    shape = ellipse(10, 10, 6, 6, 32);
    outline = ellipse(10, 10, 8.5f, 8.5f, 32);
  }
  outlined(img, shape, outline, colour);
  fill(img, ellipse(10, 10, 2.2f, 2.2f, 16), mix(colour, {1, 1, 1}, 0.7f));
  return img;
}

// A targeting reticle, centred on the pointer.
Image cursor_picture() {
  Image img(40, 40);
  const float c = 20;
  Rgb colour = rgb255(120, 255, 200), dark = rgb255(4, 10, 10);
  ring(img, c, c, 11, 4.5f, dark, 0.8f);
  ring(img, c, c, 11, 2, colour, 1);
  for (int k = 0; k < 4; ++k) {
    Poly tick = rotate(rect(c - 1, 2, c + 1, 9), {c, c}, 90.0f * k);
    fill(img, rotate(rect(c - 2.2f, 1, c + 2.2f, 10.2f), {c, c}, 90.0f * k), dark, 0.8f);
    fill(img, tick, colour);
  }
  fill(img, ellipse(c, c, 2.6f, 2.6f, 16), dark, 0.8f);
  fill(img, ellipse(c, c, 1.4f, 1.4f, 16), {1, 1, 1});
  return img;
}

}  // namespace assetgen
