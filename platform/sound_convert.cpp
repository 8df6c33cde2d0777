#include <SDL.h>

#include "platform/sounds.h"

namespace platform {

bool ConvertToMix(uint16_t sdlFormat, int channels, int rate, const void* data, size_t bytes,
                  std::vector<int16_t>& out) {
  if (channels <= 0 || rate <= 0 || bytes == 0 || bytes > INT32_MAX) return false;
  SDL_AudioStream* stream =
      SDL_NewAudioStream(sdlFormat, static_cast<Uint8>(channels), rate, AUDIO_S16SYS,
                         kMixChannels, kMixRate);
  if (!stream) return false;
  bool ok = SDL_AudioStreamPut(stream, data, static_cast<int>(bytes)) == 0 &&
            SDL_AudioStreamFlush(stream) == 0;
  const int available = ok ? SDL_AudioStreamAvailable(stream) : 0;
  out.resize(static_cast<size_t>(available) / sizeof(int16_t));
  if (ok && available > 0) ok = SDL_AudioStreamGet(stream, out.data(), available) == available;
  SDL_FreeAudioStream(stream);
  return ok && !out.empty();
}

}  // namespace platform
