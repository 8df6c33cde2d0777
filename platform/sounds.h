#pragma once

namespace platform {

// Forgets every sound and channel.
void ResetSounds();

}  // namespace platform
