// The drawing state: global, persisting between calls and frames, owned by
// the front so that every backend draws with the same state.
#pragma once

#include "platform/testing.h"

namespace platform {

// The same record tests read back through CurrentDrawState.
using DrawState = platform_testing::DrawState;

struct Colour {
  int red, green, blue;
};

DrawState& State();
Colour ClsColour();
// What Graphics leaves: MASKBLEND, white, clear colour black, alpha 1,
// rotation 0, scale 1, centred handles off.
void ResetDrawState();

}  // namespace platform
