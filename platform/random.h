#pragma once

namespace platform {

// Back to the generator's fixed start state, with no queued fractions.
void ResetRandom();

}  // namespace platform
