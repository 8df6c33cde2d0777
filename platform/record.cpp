/*
 * Keeps the list of draw calls that tests read back: Call fills in a call's kind, handle, position
 * and frame, and Record stamps it with the drawing state and flip count before appending it.
 */
#include "platform/record.h"

#include <utility>

#include "platform/draw_state.h"

namespace pt = platform_testing;

namespace platform {

static bool recording = false;
static std::vector<pt::DrawCall> calls;

bool Recording() { return recording; }

void Record(pt::DrawCall call) {
  if (!recording) return;
  const pt::DrawState& s = State();
  call.flipCount = pt::FlipCount();
  call.blend = s.blend;
  call.alpha = s.alpha;
  call.red = s.red;
  call.green = s.green;
  call.blue = s.blue;
  call.rotation = s.rotation;
  call.scaleX = s.scaleX;
  call.scaleY = s.scaleY;
  calls.push_back(std::move(call));
}

pt::DrawCall Call(pt::DrawOp op, ObjectHandle handle, double x, double y, double x2, double y2,
                  int frame) {
  pt::DrawCall call{};
  call.op = op;
  call.handle = handle;
  call.x = x;
  call.y = y;
  call.x2 = x2;
  call.y2 = y2;
  call.frame = frame;
  return call;
}

// Unlike ClearRecord, this also turns recording off and gives back the list's storage.
void ResetRecord() {
  recording = false;
  calls.clear();
  calls.shrink_to_fit();
}

}  // namespace platform

// Turning recording on starts an empty list; turning it off keeps the calls for reading.
void pt::SetRecording(bool on) {
  if (on) platform::calls.clear();
  platform::recording = on;
}

const std::vector<pt::DrawCall>& pt::RecordedCalls() { return platform::calls; }

void pt::ClearRecord() { platform::calls.clear(); }
