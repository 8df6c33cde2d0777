// Flip: the end of a frame. Shows it, keeps the pace, lets sound time pass
// and gathers the input that arrived meanwhile.
#include <utility>

#include "platform/audio_output.h"
#include "platform/display.h"
#include "platform/events.h"
#include "platform/pacing.h"
#include "platform/record.h"
#include "platform/testing.h"

namespace pt = platform_testing;

namespace platform {

namespace {

int flip_count = 0;
std::function<void(int)> flip_hook;

bool Windowed() { return pt::GetDisplayMode() == pt::DisplayMode::Window && CurrentRenderer(); }

}  // namespace

void ResetFlips() {
  flip_count = 0;
  flip_hook = nullptr;
}

}  // namespace platform

void Flip(int sync) {
  using namespace platform;
  if (flip_hook) flip_hook(flip_count);
  Record(Call(pt::DrawOp::Flip, 0, 0, 0, 0, 0, sync));
  if (Windowed() && sync != 0) WaitForNextFrame();
  if (CurrentRenderer()) CurrentRenderer()->Present();
  if (Windowed()) NoteFramePresented();
  PumpEvents();
  AdvanceSoundWithoutDevice();
  ++flip_count;
}

int pt::FlipCount() { return platform::flip_count; }

void pt::SetFlipHook(std::function<void(int)> hook) { platform::flip_hook = std::move(hook); }
