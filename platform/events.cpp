#include "platform/events.h"

#include <SDL.h>

#include "platform/input.h"
#include "platform/platform.h"
#include "platform/testing.h"
#include "platform/x11_keys.h"

namespace platform {

namespace {

using Kind = InputEvent::Kind;

bool pointer_hidden = false;

// Letters come as lower-case ASCII; the game knows them as upper case.
// Keys outside the 8-bit range are none of the game's.
int GameKey(SDL_Keycode key) {
  if (key >= 'a' && key <= 'z') return static_cast<int>(key - 'a' + 'A');
  if (key == SDLK_KP_ENTER) return KEY_RETURN;
  if (key >= 0 && key < 256) return static_cast<int>(key);
  return -1;
}

// SDL numbers the right button 3 and the middle 2; the game the other way.
int GameButton(Uint8 button) {
  if (button == SDL_BUTTON_RIGHT) return 2;
  if (button == SDL_BUTTON_MIDDLE) return 3;
  return button;
}

bool IsSuspendOrResume(const SDL_Event& e) {
  if (e.type == SDL_APP_WILLENTERBACKGROUND || e.type == SDL_APP_DIDENTERFOREGROUND) return true;
  if (e.type != SDL_WINDOWEVENT) return false;
  switch (e.window.event) {
    case SDL_WINDOWEVENT_FOCUS_LOST:
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_RESTORED: return true;
  }
  return false;
}

InputEvent KeyEvent(Kind kind, SDL_Keycode sym) {
  const int key = GameKey(sym);
  return key < 0 ? InputEvent{} : InputEvent{kind, key};
}

}  // namespace

InputEvent TranslateEvent(const SDL_Event& e) {
  if (IsSuspendOrResume(e)) return {Kind::Clear};
  switch (e.type) {
    case SDL_KEYDOWN:
      // Auto-repeat is not a press.
      return e.key.repeat ? InputEvent{} : KeyEvent(Kind::KeyPress, e.key.keysym.sym);
    case SDL_KEYUP: return KeyEvent(Kind::KeyRelease, e.key.keysym.sym);
    case SDL_MOUSEMOTION: return {Kind::Move, 0, e.motion.x, e.motion.y};
    case SDL_MOUSEBUTTONDOWN: return {Kind::ButtonPress, GameButton(e.button.button)};
    case SDL_MOUSEBUTTONUP: return {Kind::ButtonRelease, GameButton(e.button.button)};
    // Closing the window is the same request as Escape, the game's only way out.
    case SDL_QUIT: return {Kind::KeyTap, KEY_ESCAPE};
  }
  return {};
}

void ApplyInputEvent(const InputEvent& e) {
  switch (e.kind) {
    case Kind::None: break;
    case Kind::KeyPress: PressKey(e.code); break;
    case Kind::KeyRelease: ReleaseKey(e.code); break;
    case Kind::KeyTap:
      PressKey(e.code);
      ReleaseKey(e.code);
      break;
    case Kind::ButtonPress: PressButton(e.code); break;
    case Kind::ButtonRelease: ReleaseButton(e.code); break;
    case Kind::Move: MovePointer(e.x, e.y); break;
    case Kind::Clear: ClearInput(); break;
  }
}

// Headless displays have no window, so only what a test pushes arrives.
// A key held while focus returns never went down in our window: its repeat
// is neither a press nor a held key until it is released and pressed again.
void PumpEvents() {
  if (!SDL_WasInit(SDL_INIT_EVENTS)) return;
  WatchWindowSystemEvents();
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (!IsRepeatOfHeldKey(e)) ApplyInputEvent(TranslateEvent(e));
  }
}

void ApplyPointerVisibility() {
  if (pointer_hidden && SDL_WasInit(SDL_INIT_VIDEO)) SDL_ShowCursor(SDL_DISABLE);
}

void ResetPointerVisibility() { pointer_hidden = false; }

}  // namespace platform

void HideMouse() {
  platform::pointer_hidden = true;
  platform::ApplyPointerVisibility();
}

bool platform_testing::PointerHidden() { return platform::pointer_hidden; }
