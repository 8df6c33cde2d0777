// Polled input on top of events: a press counts once, when the key goes
// down, whether or not anything asks, until KeyHit hands the count over.
// Each query first takes in SDL's queue, so what it answers is never older
// than the query.
#include "platform/input.h"

#include <array>

#include "platform/events.h"
#include "platform/platform.h"
#include "platform/testing.h"
#include "platform/x11_keys.h"

namespace platform {

namespace {

constexpr int kKeys = 256;
constexpr int kButtons = 8;

struct Counters {
  std::array<int, kKeys> keyHits{};
  std::array<bool, kKeys> keyHeld{};
  std::array<int, kButtons> buttonHits{};
  std::array<bool, kButtons> buttonHeld{};
};

Counters counters;
int pointer_x = 0;
int pointer_y = 0;

bool ValidKey(int key) { return key >= 0 && key < kKeys; }
bool ValidButton(int button) { return button >= 0 && button < kButtons; }

}  // namespace

void PressKey(int key) {
  if (!ValidKey(key) || counters.keyHeld[key]) return;  // auto-repeat is not a press
  counters.keyHeld[key] = true;
  ++counters.keyHits[key];
}

void ReleaseKey(int key) {
  if (ValidKey(key)) counters.keyHeld[key] = false;
}

void PressButton(int button) {
  if (!ValidButton(button) || counters.buttonHeld[button]) return;
  counters.buttonHeld[button] = true;
  ++counters.buttonHits[button];
}

void ReleaseButton(int button) {
  if (ValidButton(button)) counters.buttonHeld[button] = false;
}

void MovePointer(int x, int y) {
  pointer_x = x;
  pointer_y = y;
}

void ClearInput() { counters = Counters{}; }

void ResetInput() {
  ClearInput();
  ResetHeldKeys();
  pointer_x = pointer_y = 0;
}

}  // namespace platform

using platform::counters;

int KeyHit(int key) {
  platform::PumpEvents();
  if (!platform::ValidKey(key)) return 0;
  const int hits = counters.keyHits[key];
  counters.keyHits[key] = 0;
  return hits;
}

int KeyDown(int key) {
  platform::PumpEvents();
  return platform::ValidKey(key) && counters.keyHeld[key] ? 1 : 0;
}

int MouseHit(int button) {
  platform::PumpEvents();
  if (!platform::ValidButton(button)) return 0;
  const int hits = counters.buttonHits[button];
  counters.buttonHits[button] = 0;
  return hits;
}

int MouseDown(int button) {
  platform::PumpEvents();
  return platform::ValidButton(button) && counters.buttonHeld[button] ? 1 : 0;
}

int MouseX() {
  platform::PumpEvents();
  return platform::pointer_x;
}

int MouseY() {
  platform::PumpEvents();
  return platform::pointer_y;
}

namespace pt = platform_testing;

void pt::InjectKeyDown(int key) { platform::PressKey(key); }
void pt::InjectKeyUp(int key) { platform::ReleaseKey(key); }
void pt::InjectMouseMove(int x, int y) { platform::MovePointer(x, y); }
void pt::InjectMouseDown(int button) { platform::PressButton(button); }
void pt::InjectMouseUp(int button) { platform::ReleaseButton(button); }
void pt::InjectSuspend() { platform::ClearInput(); }
