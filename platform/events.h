// Real input: SDL events turned into the calls of input.h. Inside the
// platform only; the game sees nothing of SDL.
#pragma once

union SDL_Event;

namespace platform {

// What one SDL event means to the game's input.
struct InputEvent {
  enum class Kind {
    None,      // nothing the game reads
    KeyPress,  // code: a key code of platform.h
    KeyRelease,
    KeyTap,       // a press and a release at once
    ButtonPress,  // code: 1 left, 2 right, 3 middle
    ButtonRelease,
    Move,   // x, y: the pointer in screen pixels
    Clear,  // suspend or resume: every count and held state clears
  };
  Kind kind = Kind::None;
  int code = 0;
  int x = 0;
  int y = 0;
  bool operator==(const InputEvent&) const = default;
};

InputEvent TranslateEvent(const SDL_Event& event);
void ApplyInputEvent(const InputEvent& event);

// Takes in every event that SDL's queue holds. Every input query calls it,
// and so does Flip, so a press counts when it happens, even while the game
// is busy loading and nothing flips.
void PumpEvents();
// Hides the system pointer if the game asked for that.
void ApplyPointerVisibility();
void ResetPointerVisibility();

}  // namespace platform
