// The record of draw calls that tests read back.
#pragma once

#include "platform/testing.h"

namespace platform {

// Whether calls are being recorded: callers build a call only when they are.
bool Recording();
// Adds a call, stamped with the current drawing state and flip count, when
// recording is on. Every mode records, before anything is culled.
void Record(platform_testing::DrawCall call);
void ResetRecord();

// A call of the given kind; the rest is filled in by Record.
platform_testing::DrawCall Call(platform_testing::DrawOp op, ObjectHandle handle = 0, double x = 0,
                                double y = 0, double x2 = 0, double y2 = 0, int frame = 0);

}  // namespace platform
