/*
 * Holds the one drawing state and the clear colour that the setters below change, with input
 * clamped or filtered so stored values stay in range. ResetDrawState puts back the defaults that
 * Graphics leaves.
 */
#include "platform/draw_state.h"

#include <algorithm>

namespace platform {

static DrawState state;
static Colour cls_colour;

DrawState& State() { return state; }
Colour ClsColour() { return cls_colour; }

void ResetDrawState() {
  // Positional, so the values must follow the field order of platform_testing::DrawState.
  state = {MASKBLEND, 1.0, 255, 255, 255, 0.0, 1.0, 1.0, false};
  cls_colour = {0, 0, 0};
}

// For example, 300 becomes 255 and -5 becomes 0.
static int ClampChannel(int value) { return std::clamp(value, 0, 255); }

}  // namespace platform

using platform::State;

// Unknown modes are ignored rather than guessed at.
void SetBlend(int mode) {
  // Relies on the blend modes numbered contiguously from MASKBLEND to SHADEBLEND.
  if (mode >= MASKBLEND && mode <= SHADEBLEND) State().blend = mode;
}

// SetAlpha(1.5) stores 1.0 and SetAlpha(-0.2) stores 0.0.
void SetAlpha(double alpha) {
  // NaN would slip through clamp; treat it as fully transparent.
  State().alpha = alpha >= 0.0 ? std::min(alpha, 1.0) : 0.0;
}

void SetColor(int red, int green, int blue) {
  State().red = platform::ClampChannel(red);
  State().green = platform::ClampChannel(green);
  State().blue = platform::ClampChannel(blue);
}

void SetClsColor(int red, int green, int blue) {
  platform::cls_colour = {platform::ClampChannel(red), platform::ClampChannel(green),
                          platform::ClampChannel(blue)};
}

// Rotation and scale are stored as given, with no clamping.
void SetRotation(double degrees) { State().rotation = degrees; }

void SetScale(double sx, double sy) {
  State().scaleX = sx;
  State().scaleY = sy;
}

void AutoMidHandle(int on) { State().midHandle = on != 0; }

platform_testing::DrawState platform_testing::CurrentDrawState() { return State(); }
