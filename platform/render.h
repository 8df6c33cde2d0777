// Turns draw calls and the drawing state into calls of the current renderer
// (renderer.h). Only called when there is a renderer.
#pragma once

#include <string>

#include "platform/images.h"

namespace platform {

// Whether the picture, placed, rotated and scaled as DrawImage would, lies
// wholly off the screen.
bool ImageOffScreen(const Image& image, double x, double y);
// Culling is on unless a test turns it off to compare output.
void SetCulling(bool on);
bool CullingOn();

void RenderImage(Image& image, int frame, double x, double y);
void RenderTile(Image& image, int frame, double x, double y);
void RenderText(const std::string& text, double x, double y);
void RenderRect(double x, double y, double width, double height);
void RenderLine(double x1, double y1, double x2, double y2, bool lastPixel);

}  // namespace platform
