#include "platform/x11_keys.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <bitset>

namespace platform {

namespace {

// By X key code. The server sends the whole set after every focus gain
// (KeymapNotify), which covers the releases that went to other windows.
std::bitset<256> held_keycodes;
// SDL posts an X event's own message just before the key-down it makes of
// it, so the verdict on the message applies to the very next event only.
bool next_key_down_repeats = false;

const XEvent* X11Event(const SDL_Event& e) {
  if (e.type != SDL_SYSWMEVENT || e.syswm.msg == nullptr) return nullptr;
  if (e.syswm.msg->subsystem != SDL_SYSWM_X11) return nullptr;
  return &e.syswm.msg->msg.x11.event;
}

// True when the event is the press of a key that was already down.
bool FollowX11Keys(const XEvent& x) {
  switch (x.type) {
    case KeymapNotify:
      for (int code = 0; code < 256; ++code)
        held_keycodes[code] = (x.xkeymap.key_vector[code / 8] >> (code % 8)) & 1;
      return false;
    case KeyPress: {
      const unsigned code = x.xkey.keycode & 255;
      const bool repeat = held_keycodes[code];
      held_keycodes[code] = true;
      return repeat;
    }
    case KeyRelease: held_keycodes[x.xkey.keycode & 255] = false; return false;
  }
  return false;
}

}  // namespace

void WatchWindowSystemEvents() {
  if (SDL_EventState(SDL_SYSWMEVENT, SDL_QUERY) != SDL_ENABLE)
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

bool IsRepeatOfHeldKey(const SDL_Event& e) {
  if (const XEvent* x = X11Event(e)) {
    next_key_down_repeats = FollowX11Keys(*x);
    return false;
  }
  const bool repeat = next_key_down_repeats && e.type == SDL_KEYDOWN;
  next_key_down_repeats = false;
  return repeat;
}

void ResetHeldKeys() {
  held_keycodes.reset();
  next_key_down_repeats = false;
}

}  // namespace platform
