#include "platform/render.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/display.h"
#include "platform/draw_state.h"
#include "platform/textures.h"

namespace platform {

namespace {

// How a blend mode of the game is drawn with SDL's fixed blend modes.
struct Look {
  SDL_BlendMode mode;
  Uint8 alpha;     // alpha modulation; the drawing alpha only where the mode uses it
  bool maskTexture;
};

Look CurrentLook() {
  const platform_testing::DrawState& s = State();
  const Uint8 alpha = static_cast<Uint8>(std::lround(s.alpha * 255.0));
  switch (s.blend) {
    case SOLIDBLEND: return {SDL_BLENDMODE_NONE, 255, false};
    case ALPHABLEND: return {SDL_BLENDMODE_BLEND, alpha, false};
    case LIGHTBLEND: return {SDL_BLENDMODE_ADD, alpha, false};
    case SHADEBLEND: return {SDL_BLENDMODE_MOD, 255, false};
    default: return {SDL_BLENDMODE_BLEND, 255, true};  // MASKBLEND: an alpha-tested copy
  }
}

SDL_Texture* Prepared(SDL_Texture* texture, const Look& look) {
  if (!texture) return nullptr;
  const platform_testing::DrawState& s = State();
  SDL_SetTextureBlendMode(texture, look.mode);
  SDL_SetTextureColorMod(texture, s.red, s.green, s.blue);
  SDL_SetTextureAlphaMod(texture, look.alpha);
  return texture;
}

CellSource PreparedCell(Image& image, int frame) {
  const Look look = CurrentLook();
  CellSource cell = CellTexture(image, frame, look.maskTexture);
  cell.texture = Prepared(cell.texture, look);
  return cell;
}

void PrepareShapes(SDL_Renderer* r) {
  const Look look = CurrentLook();
  const platform_testing::DrawState& s = State();
  SDL_SetRenderDrawBlendMode(r, look.mode);
  SDL_SetRenderDrawColor(r, s.red, s.green, s.blue, look.alpha);
}

// Screen-space offsets of the picture's corners from its handle.
void CornerOffsets(const Image& image, double xs[4], double ys[4]) {
  const platform_testing::DrawState& s = State();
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
std::vector<SDL_Point>& LinePoints(int x1, int y1, int x2, int y2) {
  static std::vector<SDL_Point> points;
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

constexpr double kMaxTurnedPixels = 4096.0 * 4096.0;

bool SoftwareRenderer() {
  SDL_RendererInfo info;
  return SDL_GetRendererInfo(Renderer(), &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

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
  const CellSource cell = PreparedCell(image, frame);
  SDL_Texture* t = cell.texture;
  const platform_testing::DrawState& s = State();
  const double ax = std::abs(s.scaleX), ay = std::abs(s.scaleY);
  // A turn that is not a number points nowhere, and SDL's turning code
  // crashes on it: such a picture is not drawn.
  if (!t || ax == 0 || ay == 0 || !std::isfinite(s.rotation)) return;
  // Mirroring happens inside the destination rectangle, so a mirrored
  // picture's handle sits as far from the other edge.
  const double hx = (s.scaleX < 0 ? image.width - image.handleX : image.handleX) * ax;
  const double hy = (s.scaleY < 0 ? image.height - image.handleY : image.handleY) * ay;
  const SDL_FRect dst = {float(x - hx), float(y - hy), float(image.width * ax),
                         float(image.height * ay)};
  const int flip = (s.scaleX < 0 ? SDL_FLIP_HORIZONTAL : 0) | (s.scaleY < 0 ? SDL_FLIP_VERTICAL : 0);
  if (s.rotation == 0 && flip == 0) {
    SDL_RenderCopyF(Renderer(), t, &cell.rect, &dst);
    return;
  }
  // The software renderer turns a picture through a scratch copy of its full
  // drawn size; past this it would want gigabytes, so such a draw is skipped.
  if (double(dst.w) * dst.h > kMaxTurnedPixels && SoftwareRenderer()) return;
  const SDL_FPoint centre = {float(hx), float(hy)};
  SDL_RenderCopyExF(Renderer(), t, &cell.rect, &dst, s.rotation, &centre,
                    static_cast<SDL_RendererFlip>(flip));
}

void RenderTile(Image& image, int frame, double x, double y) {
  const CellSource cell = PreparedCell(image, frame);
  if (!cell.texture) return;
  const double w = image.width, h = image.height;
  // The copy left of and above the screen's edge from which the grid starts.
  double left = std::fmod(x - image.handleX, w), top = std::fmod(y - image.handleY, h);
  if (left > 0) left -= w;
  if (top > 0) top -= h;
  for (double ty = top; ty < ScreenHeight(); ty += h)
    for (double tx = left; tx < ScreenWidth(); tx += w) {
      const SDL_FRect dst = {float(tx), float(ty), float(w), float(h)};
      SDL_RenderCopyF(Renderer(), cell.texture, &cell.rect, &dst);
    }
}

void RenderText(const std::string& text, double x, double y) {
  const Look look = CurrentLook();
  SDL_Texture* font = Prepared(FontTexture(), look);
  if (!font) return;
  for (size_t i = 0; i < text.size(); ++i) {
    const int c = static_cast<unsigned char>(text[i]);
    const SDL_Rect src = {c % 16 * 8, c / 16 * 16, 8, 16};
    const SDL_FRect dst = {float(x + 8.0 * i), float(y), 8, 16};
    SDL_RenderCopyF(Renderer(), font, &src, &dst);
  }
}

void RenderRect(double x, double y, double width, double height) {
  PrepareShapes(Renderer());
  const SDL_FRect rect = {float(x), float(y), float(width), float(height)};
  SDL_RenderFillRectF(Renderer(), &rect);
}

void RenderLine(double x1, double y1, double x2, double y2, bool lastPixel) {
  // Only the part on screen is walked: far-off ends would cost millions of points.
  auto clampCoord = [](double v) { return int(std::lround(std::clamp(v, -1e6, 1e6))); };
  int ax = clampCoord(x1), ay = clampCoord(y1), bx = clampCoord(x2), by = clampCoord(y2);
  const SDL_Rect screen = {-1, -1, ScreenWidth() + 2, ScreenHeight() + 2};
  const int endX = bx, endY = by;
  if (!SDL_IntersectRectAndLine(&screen, &ax, &ay, &bx, &by)) return;
  std::vector<SDL_Point>& points = LinePoints(ax, ay, bx, by);
  const bool endOnScreen = bx == endX && by == endY;
  if (!lastPixel && endOnScreen) points.pop_back();
  PrepareShapes(Renderer());
  SDL_RenderDrawPoints(Renderer(), points.data(), static_cast<int>(points.size()));
}

}  // namespace platform
