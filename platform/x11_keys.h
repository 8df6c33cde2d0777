// The X server's own record of which keys are down. SDL forgets every held
// key when the window loses focus, so the auto-repeat of a key that is still
// held when focus returns reaches us as a fresh key-down; the server knows
// that the key never went up. Inside the platform only.
#pragma once

union SDL_Event;

namespace platform {

// Asks SDL to hand over the window system's own events as well.
void WatchWindowSystemEvents();
// Takes in every event in queue order. True for a key-down that SDL made
// from the repeat of a key that was already down: no press, and not held.
bool IsRepeatOfHeldKey(const SDL_Event& event);
void ResetHeldKeys();

}  // namespace platform
