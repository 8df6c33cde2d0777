// Handle numbers shared by images, sounds and channels.
#pragma once

#include "platform/platform.h"

namespace platform {

// The next handle: 1, 2, 3, ... Numbers are never reused, so a handle that
// outlives its object (a finished channel) can never name a newer one.
ObjectHandle IssueHandle();
void ResetHandles();

}  // namespace platform
