// The radar in the top-left corner: the ships around the followed one at 1:30.
#include <cmath>
#include <cstdlib>

#include "game/game.h"

namespace {

constexpr int kRadarCx = 100, kRadarCy = 100;
constexpr float kRadarScale = 30;  // world pixels per radar pixel
constexpr int kRadarRange = 70;    // offsets from -69 to 69 fit inside the frame

// The offset of one coordinate on the radar, truncated toward zero. The
// truncation is done in float so that a ship drifted absurdly far away is
// simply out of range instead of overflowing an int.
float radaroffset(float coordinate, float centre) {
  return std::trunc((coordinate - centre) / kRadarScale);
}

}  // namespace

void radardo() {
  SetBlend(ALPHABLEND);
  SetAlpha(0.8);
  SetScale(1, 1);
  DrawImage(radars[1], kRadarCx, kRadarCy, 0);
  megabox(83, 87, 117, 112);  // the screen's 1024x768 at 1:30
  masterbox(30, 30, 170, 170);

  SetScale(0.4, 0.4);
  SetAlpha(1);
  for (int dook = 1; dook < SHIP_SLOTS; ++dook) {
    if (exist[dook] != 1) continue;
    float dikx = radaroffset(x[dook], x[control]);
    float diky = radaroffset(y[dook], y[control]);
    if (std::fabs(dikx) < kRadarRange && std::fabs(diky) < kRadarRange)
      DrawImage(pag[fraction[dook]], kRadarCx + static_cast<int>(dikx),
                kRadarCy + static_cast<int>(diky), 0);
  }
  SetScale(1, 1);
}

void megabox(int x, int y, int x2, int y2) {
  SetColor(0, 0, 0);
  DrawRect(x, y, x2 - x, y2 - y);
  masterbox(x, y, x2, y2);
}

void masterbox(int x, int y, int x2, int y2) {
  SetColor(220, 0, 0);
  DrawLine(x, y, x2, y, 1);
  DrawLine(x, y2, x2, y2, 1);
  DrawLine(x, y, x, y2, 1);
  DrawLine(x2, y, x2, y2, 1);
  // Back to white for whoever draws next; the channel clamp makes 256 255.
  SetColor(256, 256, 256);
}
