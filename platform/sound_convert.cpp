#include <SDL.h>

#include "platform/sounds.h"

namespace platform {

namespace {

// Rates above this overflow SDL's resampler, and no sound needs them.
constexpr int kMaxRate = 384000;
// Below the lowest rate in use, a header's rate would stretch a few bytes of
// file into minutes of sound.
constexpr int kMinRate = 4000;
constexpr int kMaxChannels = 8;
// A header may claim a rate that turns a small file into hours of sound.
constexpr double kMaxMixFrames = 20.0 * 60 * kMixRate;

LoadResult CheckInput(uint16_t sdlFormat, int channels, int rate, size_t bytes) {
  if (channels <= 0 || rate <= 0 || bytes == 0 || bytes > INT32_MAX) return LoadResult::Damaged;
  if (channels > kMaxChannels || rate < kMinRate || rate > kMaxRate)
    return LoadResult::SoundVariant;
  const size_t frameBytes = size_t(SDL_AUDIO_BITSIZE(sdlFormat) / 8) * channels;
  const double frames = frameBytes == 0 ? 0 : double(bytes / frameBytes);
  return frames * kMixRate / rate > kMaxMixFrames ? LoadResult::TooLarge : LoadResult::Loaded;
}

}  // namespace

LoadResult ConvertToMix(uint16_t sdlFormat, int channels, int rate, const void* data, size_t bytes,
                        std::vector<int16_t>& out) {
  if (const LoadResult input = CheckInput(sdlFormat, channels, rate, bytes);
      input != LoadResult::Loaded)
    return input;
  SDL_AudioStream* stream = SDL_NewAudioStream(sdlFormat, static_cast<Uint8>(channels), rate,
                                               AUDIO_S16SYS, kMixChannels, kMixRate);
  if (!stream) return LoadResult::SoundVariant;
  bool ok = SDL_AudioStreamPut(stream, data, static_cast<int>(bytes)) == 0 &&
            SDL_AudioStreamFlush(stream) == 0;
  const int available = ok ? SDL_AudioStreamAvailable(stream) : 0;
  out.resize(static_cast<size_t>(available) / sizeof(int16_t));
  if (ok && available > 0) ok = SDL_AudioStreamGet(stream, out.data(), available) == available;
  SDL_FreeAudioStream(stream);
  return ok && !out.empty() ? LoadResult::Loaded : LoadResult::Damaged;
}

}  // namespace platform
