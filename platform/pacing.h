// Keeps Flip(-1) at the rate given to Graphics in Window mode.
#pragma once

namespace platform {

void StartPacing(int hertz, bool vsync);
// Waits until the next frame is due (presenting with vsync does the waiting
// itself; this then only guards against a vsync that does not block).
void WaitForNextFrame();
void NoteFramePresented();

}  // namespace platform
