#include "platform/pacing.h"

#include <SDL.h>

namespace platform {

namespace {

Uint64 period_ticks = 0;
bool vsync_on = false;
Uint64 frame_start = 0;  // when the current frame was due

Uint64 Now() { return SDL_GetPerformanceCounter(); }

void SleepUntil(Uint64 due) {
  const Uint64 per_ms = SDL_GetPerformanceFrequency() / 1000;
  // SDL_Delay may oversleep by a millisecond or so: sleep most, spin the rest.
  const Uint64 now = Now();
  if (due > now + 2 * per_ms) SDL_Delay(static_cast<Uint32>((due - now) / per_ms - 1));
  while (Now() < due) {
  }
}

}  // namespace

void StartPacing(int hertz, bool vsync) {
  period_ticks = SDL_GetPerformanceFrequency() / (hertz > 0 ? hertz : 60);
  vsync_on = vsync;
  frame_start = 0;
}

void WaitForNextFrame() {
  if (period_ticks == 0) return;
  if (frame_start == 0) {
    frame_start = Now();
    return;
  }
  // With vsync, aim a little early so the present still catches its vblank.
  const Uint64 early = vsync_on ? SDL_GetPerformanceFrequency() / 500 : 0;
  const Uint64 due = frame_start + period_ticks;
  SleepUntil(due - early);
  // Keep to the grid of frame times; after a long stall start a new one
  // rather than rushing to catch up.
  frame_start = Now() > due + period_ticks ? Now() : due;
}

void NoteFramePresented() {
  if (vsync_on) frame_start = Now();
}

}  // namespace platform
