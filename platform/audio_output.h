// The audio device, when there is one, pulls the mix; otherwise Flip lets
// one frame's worth of sound time pass so channels still finish.
#pragma once

namespace platform {

// Opens the audio device (Window mode), falling back to SDL's silent dummy
// driver when there is no sound card.
void OpenAudioOutput();
void CloseAudioOutput();
// The name of the driver that plays the sound, or nullptr when none is open.
const char* AudioDriverInUse();
void AdvanceSoundWithoutDevice();

}  // namespace platform
