#include "platform/audio_output.h"

#include <SDL.h>
#include <alsa/asoundlib.h>

#include "platform/mixer.h"

namespace platform {

namespace {

SDL_AudioDeviceID device = 0;

void Pull(void*, Uint8* stream, int bytes) {
  Mix(reinterpret_cast<int16_t*>(stream), bytes / (kMixChannels * 2));
}

void Quiet(const char*, int, const char*, int, const char*, ...) {}

// Where there is no sound card, ALSA explains at length on stderr why it
// cannot open one before SDL falls back; SDL goes on to the next driver
// either way, so the search keeps quiet. SDL loads the same libasound that
// this program links, so the handler is the one its ALSA driver uses.
class QuietAlsa {
 public:
  QuietAlsa() { snd_lib_error_set_handler(Quiet); }
  ~QuietAlsa() { snd_lib_error_set_handler(nullptr); }
};

bool TryOpen() {
  const QuietAlsa quiet;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  SDL_AudioSpec want{};
  want.freq = kMixRate;
  want.format = AUDIO_S16SYS;
  want.channels = kMixChannels;
  want.samples = 1024;
  want.callback = Pull;
  device = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);  // SDL converts if it must
  if (device != 0) return true;
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  return false;
}

}  // namespace

void OpenAudioOutput() {
  if (device != 0) return;
  if (!TryOpen()) {
    // No sound card: the dummy driver consumes sound at the real pace, so
    // the game runs silent and everything else behaves the same.
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    TryOpen();
    // The next opening searches afresh: a card may have come since.
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  }
  if (device != 0) SDL_PauseAudioDevice(device, 0);
}

void CloseAudioOutput() {
  if (device == 0) return;
  SDL_CloseAudioDevice(device);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  device = 0;
}

const char* AudioDriverInUse() { return device != 0 ? SDL_GetCurrentAudioDriver() : nullptr; }

// One frame's worth at 60 frames a second.
void AdvanceSoundWithoutDevice() {
  if (device == 0) Skip(kMixRate / 60);
}

}  // namespace platform
