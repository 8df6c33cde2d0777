#include <SDL.h>

#include "platform/sounds.h"

namespace platform {

bool DecodeWav(const std::string& path, Sound& out) {
  // A file cut short is refused, as a cut-short picture is.
  SDL_SetHint(SDL_HINT_WAVE_TRUNCATION, "strict");
  SDL_AudioSpec spec;
  Uint8* data = nullptr;
  Uint32 bytes = 0;
  if (!SDL_LoadWAV(path.c_str(), &spec, &data, &bytes)) return false;
  const bool ok = ConvertToMix(spec.format, spec.channels, spec.freq, data, bytes, out.samples);
  SDL_FreeWAV(data);
  return ok;
}

}  // namespace platform
