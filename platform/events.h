// Real input: SDL events turned into the calls of input.h.
#pragma once

namespace platform {

// Gathers pending events (Window mode; headless modes read no real input).
void PumpEvents();
// Hides the system pointer if the game asked for that.
void ApplyPointerVisibility();
void ResetPointerVisibility();

}  // namespace platform
