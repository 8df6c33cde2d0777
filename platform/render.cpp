#include "platform/render.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/display.h"
#include "platform/draw_state.h"
#include "platform/line_clip.h"
#include "platform/textures.h"

namespace platform {

namespace {

// How a blend mode of the game is drawn with the renderer's fixed blend modes.
struct Look {
  Paint paint;  // alpha: the drawing alpha only where the mode uses it
  bool maskTexture;
};

Look CurrentLook() {
  const DrawState& s = State();
  const auto alpha = static_cast<uint8_t>(std::lround(s.alpha * 255.0));
  const auto paint = [&s](BlendMode mode, uint8_t a) {
    return Paint{mode, uint8_t(s.red), uint8_t(s.green), uint8_t(s.blue), a};
  };
  switch (s.blend) {
    case SOLIDBLEND: return {paint(BlendMode::None, 255), false};
    case ALPHABLEND: return {paint(BlendMode::Blend, alpha), false};
    case LIGHTBLEND: return {paint(BlendMode::Add, alpha), false};
    case SHADEBLEND: return {paint(BlendMode::Mod, 255), false};
    default: return {paint(BlendMode::Blend, 255), true};  // MASKBLEND: an alpha-tested copy
  }
}

// Screen-space offsets of the picture's corners from its handle.
void CornerOffsets(const Image& image, double xs[4], double ys[4]) {
  const DrawState& s = State();
  const double left = -image.handleX * s.scaleX, right = (image.width - image.handleX) * s.scaleX;
  const double top = -image.handleY * s.scaleY, bottom = (image.height - image.handleY) * s.scaleY;
  const double cx[4] = {left, right, right, left}, cy[4] = {top, top, bottom, bottom};
  const double rad = s.rotation * M_PI / 180.0, c = std::cos(rad), n = std::sin(rad);
  for (int i = 0; i < 4; ++i) {
    xs[i] = cx[i] * c - cy[i] * n;  // clockwise on a screen whose y grows downwards
    ys[i] = cx[i] * n + cy[i] * c;
  }
}

// Every pixel of a line from the start towards the end, both included.
// The list is kept between calls so that drawing a line needs no heap.
std::vector<PixelPoint>& LinePoints(int x1, int y1, int x2, int y2) {
  static std::vector<PixelPoint> points;
  points.clear();
  const int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
  const int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
  int err = dx + dy;
  for (;;) {
    points.push_back({x1, y1});
    if (x1 == x2 && y1 == y2) return points;
    const int e2 = 2 * err;
    if (e2 >= dy) err += dy, x1 += sx;
    if (e2 <= dx) err += dx, y1 += sy;
  }
}

bool culling = true;

}  // namespace

void SetCulling(bool on) { culling = on; }
bool CullingOn() { return culling; }

bool ImageOffScreen(const Image& image, double x, double y) {
  double xs[4], ys[4];
  CornerOffsets(image, xs, ys);
  const double minX = x + *std::min_element(xs, xs + 4), maxX = x + *std::max_element(xs, xs + 4);
  const double minY = y + *std::min_element(ys, ys + 4), maxY = y + *std::max_element(ys, ys + 4);
  // A pixel of slack: filtering may touch the pixel beside an edge.
  return maxX < -1 || maxY < -1 || minX > ScreenWidth() + 1 || minY > ScreenHeight() + 1;
}

void RenderImage(Image& image, int frame, double x, double y) {
  const Look look = CurrentLook();
  const CellSource cell = CellTexture(image, frame, look.maskTexture);
  const DrawState& s = State();
  const double ax = std::abs(s.scaleX), ay = std::abs(s.scaleY);
  // A turn that is not a number points nowhere, and SDL's turning code
  // crashes on it: such a picture is not drawn.
  if (!cell.texture || ax == 0 || ay == 0 || !std::isfinite(s.rotation)) return;
  // Mirroring happens inside the destination rectangle, so a mirrored
  // picture's handle sits as far from the other edge.
  const double hx = (s.scaleX < 0 ? image.width - image.handleX : image.handleX) * ax;
  const double hy = (s.scaleY < 0 ? image.height - image.handleY : image.handleY) * ay;
  const Quad quad = {.x = float(x - hx),
                     .y = float(y - hy),
                     .width = float(image.width * ax),
                     .height = float(image.height * ay),
                     .angle = s.rotation,
                     .centreX = float(hx),
                     .centreY = float(hy),
                     .flipX = s.scaleX < 0,
                     .flipY = s.scaleY < 0};
  CurrentRenderer()->DrawTexture(cell.texture, cell.rect, quad, look.paint);
}

void RenderTile(Image& image, int frame, double x, double y) {
  const Look look = CurrentLook();
  const CellSource cell = CellTexture(image, frame, look.maskTexture);
  if (!cell.texture) return;
  const double w = image.width, h = image.height;
  // The copy left of and above the screen's edge from which the grid starts.
  double left = std::fmod(x - image.handleX, w), top = std::fmod(y - image.handleY, h);
  if (left > 0) left -= w;
  if (top > 0) top -= h;
  for (double ty = top; ty < ScreenHeight(); ty += h)
    for (double tx = left; tx < ScreenWidth(); tx += w) {
      const Quad quad = {float(tx), float(ty), float(w), float(h)};
      CurrentRenderer()->DrawTexture(cell.texture, cell.rect, quad, look.paint);
    }
}

void RenderText(const std::string& text, double x, double y) {
  const Look look = CurrentLook();
  const TextureId font = FontTexture();
  if (!font) return;
  for (size_t i = 0; i < text.size(); ++i) {
    const int c = static_cast<unsigned char>(text[i]);
    const PixelRect glyph = {c % 16 * 8, c / 16 * 16, 8, 16};
    const Quad quad = {float(x + 8.0 * i), float(y), 8, 16};
    CurrentRenderer()->DrawTexture(font, glyph, quad, look.paint);
  }
}

void RenderRect(double x, double y, double width, double height) {
  CurrentRenderer()->FillRect(float(x), float(y), float(width), float(height), CurrentLook().paint);
}

void RenderLine(double x1, double y1, double x2, double y2, bool lastPixel) {
  // Only the part on screen is walked: far-off ends would cost millions of points.
  auto clampCoord = [](double v) { return int(std::lround(std::clamp(v, -1e6, 1e6))); };
  int ax = clampCoord(x1), ay = clampCoord(y1), bx = clampCoord(x2), by = clampCoord(y2);
  const PixelRect screen = {-1, -1, ScreenWidth() + 2, ScreenHeight() + 2};
  const int endX = bx, endY = by;
  if (!ClipLine(screen, ax, ay, bx, by)) return;
  std::vector<PixelPoint>& points = LinePoints(ax, ay, bx, by);
  const bool endOnScreen = bx == endX && by == endY;
  if (!lastPixel && endOnScreen) points.pop_back();
  CurrentRenderer()->DrawPoints(points.data(), static_cast<int>(points.size()),
                                CurrentLook().paint);
}

}  // namespace platform
