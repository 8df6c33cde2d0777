// The audio device, when there is one, pulls the mix; otherwise Flip lets
// one frame's worth of sound time pass so channels still finish.
#pragma once

namespace platform {

// Opens the audio device (Window mode), falling back to SDL's silent dummy
// driver when there is no sound card.
void OpenAudioOutput();
void CloseAudioOutput();
void AdvanceSoundWithoutDevice();

}  // namespace platform
