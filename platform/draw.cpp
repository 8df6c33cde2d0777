// The draw calls: each is recorded with the state it used while recording
// is on, then drawn if there is something to draw on and the picture can be
// seen.
#include <utility>

#include "platform/display.h"
#include "platform/record.h"
#include "platform/render.h"

namespace pt = platform_testing;

namespace {

Image* Drawable(ObjectHandle handle, int frame) {
  Image* image = platform::FindImage(handle);
  if (!image || frame < 0 || frame >= static_cast<int>(image->cells.size())) return nullptr;
  return platform::CurrentRenderer() ? image : nullptr;
}

}  // namespace

void DrawImage(ObjectHandle image, double x, double y, int frame) {
  if (platform::Recording())
    platform::Record(platform::Call(pt::DrawOp::Image, image, x, y, 0, 0, frame));
  Image* i = Drawable(image, frame);
  // The game draws every ship and bullet wherever it is: most are far away.
  if (i && !(platform::CullingOn() && platform::ImageOffScreen(*i, x, y)))
    platform::RenderImage(*i, frame, x, y);
}

void TileImage(ObjectHandle image, double x, double y, int frame) {
  if (platform::Recording())
    platform::Record(platform::Call(pt::DrawOp::Tile, image, x, y, 0, 0, frame));
  if (Image* i = Drawable(image, frame)) platform::RenderTile(*i, frame, x, y);
}

void DrawText(const std::string& text, double x, double y) {
  if (platform::Recording()) {
    pt::DrawCall call = platform::Call(pt::DrawOp::Text, 0, x, y);
    call.text = text;
    platform::Record(std::move(call));
  }
  if (platform::CurrentRenderer()) platform::RenderText(text, x, y);
}

void DrawRect(double x, double y, double width, double height) {
  if (platform::Recording())
    platform::Record(platform::Call(pt::DrawOp::Rect, 0, x, y, width, height));
  if (platform::CurrentRenderer()) platform::RenderRect(x, y, width, height);
}

void DrawLine(double x1, double y1, double x2, double y2, int lastPixel) {
  if (platform::Recording())
    platform::Record(platform::Call(pt::DrawOp::Line, 0, x1, y1, x2, y2, lastPixel));
  if (platform::CurrentRenderer()) platform::RenderLine(x1, y1, x2, y2, lastPixel != 0);
}
