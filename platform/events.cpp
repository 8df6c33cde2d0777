#include "platform/events.h"

#include <SDL.h>

#include "platform/input.h"
#include "platform/platform.h"
#include "platform/testing.h"

namespace platform {

namespace {

bool pointer_hidden = false;

// Letters come as lower-case ASCII; the game knows them as upper case.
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
    case SDL_WINDOWEVENT_RESTORED:
      return true;
  }
  return false;
}

void Handle(const SDL_Event& e) {
  if (IsSuspendOrResume(e)) return ClearInput();
  switch (e.type) {
    case SDL_KEYDOWN:
      if (!e.key.repeat) PressKey(GameKey(e.key.keysym.sym));
      break;
    case SDL_KEYUP: ReleaseKey(GameKey(e.key.keysym.sym)); break;
    case SDL_MOUSEMOTION: MovePointer(e.motion.x, e.motion.y); break;
    case SDL_MOUSEBUTTONDOWN: PressButton(GameButton(e.button.button)); break;
    case SDL_MOUSEBUTTONUP: ReleaseButton(GameButton(e.button.button)); break;
    // Closing the window is the same request as Escape, the game's only way out.
    case SDL_QUIT:
      PressKey(KEY_ESCAPE);
      ReleaseKey(KEY_ESCAPE);
      break;
  }
}

}  // namespace

void PumpEvents() {
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
  SDL_Event e;
  while (SDL_PollEvent(&e)) Handle(e);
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
