#include "platform/audio_output.h"
#include "platform/sounds.h"
#include "platform/testing.h"

namespace platform {
void OpenAudioOutput() {}
void CloseAudioOutput() {}
void AdvanceSoundWithoutDevice() {}
void ResetSounds() {}
}  // namespace platform

ObjectHandle LoadSound(const std::string&, int) { return 0; }
ObjectHandle PlaySound(ObjectHandle) { return 0; }
ObjectHandle CueSound(ObjectHandle) { return 0; }
void SetChannelVolume(ObjectHandle, double) {}
void ResumeChannel(ObjectHandle) {}
std::vector<int16_t> platform_testing::MixAudio(int frames) {
  return std::vector<int16_t>(frames > 0 ? frames * 2 : 0, 0);
}
int platform_testing::PlayingChannels() { return 0; }
