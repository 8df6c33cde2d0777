// Input state, fed by events: real ones from SDL in Flip, injected ones from
// tests. Both go through these same functions.
#pragma once

namespace platform {

void PressKey(int key);
void ReleaseKey(int key);
void PressButton(int button);
void ReleaseButton(int button);
void MovePointer(int x, int y);
// Suspend or resume: every count and held state clears.
void ClearInput();
// Also forgets the pointer position.
void ResetInput();

}  // namespace platform
