/*
 * Converts decoded PCM of any SDL sample format, channel count and rate into the mixer's
 * interleaved 16-bit stereo at kMixRate, through an SDL audio stream. A MixConverter is driven in
 * a fixed order: Start once, then any number of Put calls, then Finish. Each Put drains what the
 * stream has ready into out_ through Take, so the length limit is checked as the output grows.
 * ConvertToMix runs that sequence once over a whole buffer.
 */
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
constexpr size_t kMaxMixFrames = size_t(20) * 60 * kMixRate;

}  // namespace

LoadResult MixConverter::Start(uint16_t sdlFormat, int channels, int rate) {
  // Zero or negative values are reported as Damaged; values in range but unsupported are reported
  // as SoundVariant.
  if (channels <= 0 || rate <= 0) return LoadResult::Damaged;
  if (channels > kMaxChannels || rate < kMinRate || rate > kMaxRate)
    return LoadResult::SoundVariant;
  stream_ = SDL_NewAudioStream(sdlFormat, static_cast<Uint8>(channels), rate, AUDIO_S16SYS,
                               kMixChannels, kMixRate);
  // For example, 16-bit stereo gives 16 / 8 * 2 = 4 bytes per input frame.
  frameBytes_ = size_t(SDL_AUDIO_BITSIZE(sdlFormat) / 8) * channels;
  rate_ = rate;
  return stream_ ? LoadResult::Loaded : LoadResult::SoundVariant;
}

MixConverter::~MixConverter() {
  if (stream_) SDL_FreeAudioStream(stream_);
}

bool MixConverter::WouldOutlast(double inputFrames) const {
  // The output length is input frames scaled by kMixRate / rate. For example, 1,000,000 frames at
  // 22050 Hz give 2,000,000 mix frames, against a limit of 20 * 60 * 44100 = 52,920,000. It is
  // computed in double so the product cannot wrap.
  return inputFrames * kMixRate / rate_ > double(kMaxMixFrames);
}

LoadResult MixConverter::Take() {
  const int available = SDL_AudioStreamAvailable(stream_);
  if (available <= 0) return LoadResult::Loaded;
  const size_t had = out_.size();
  // The size is checked before resizing, so a breach allocates nothing. available is in bytes:
  // dividing by sizeof(int16_t) gives samples, and dividing by kMixChannels gives frames.
  if ((had + available / sizeof(int16_t)) / kMixChannels > kMaxMixFrames)
    return LoadResult::TooLarge;
  out_.resize(had + available / sizeof(int16_t));
  return SDL_AudioStreamGet(stream_, &out_[had], available) == available ? LoadResult::Loaded
                                                                         : LoadResult::Damaged;
}

LoadResult MixConverter::Put(const void* data, size_t bytes) {
  // SDL_AudioStreamPut takes its length as an int.
  if (bytes > INT32_MAX) return LoadResult::TooLarge;
  if (SDL_AudioStreamPut(stream_, data, static_cast<int>(bytes)) != 0) return LoadResult::Damaged;
  return Take();
}

LoadResult MixConverter::Finish(std::vector<int16_t>& out) {
  // Flushing releases what the resampler still holds, so the last Take collects the tail.
  if (SDL_AudioStreamFlush(stream_) != 0) return LoadResult::Damaged;
  if (const LoadResult last = Take(); last != LoadResult::Loaded) return last;
  if (out_.empty()) return LoadResult::Damaged;
  out = std::move(out_);
  return LoadResult::Loaded;
}

LoadResult ConvertToMix(uint16_t sdlFormat, int channels, int rate, const void* data, size_t bytes,
                        std::vector<int16_t>& out) {
  MixConverter converter;
  if (const LoadResult started = converter.Start(sdlFormat, channels, rate);
      started != LoadResult::Loaded)
    return started;
  if (bytes == 0) return LoadResult::Damaged;
  // bytes / frameBytes counts whole input frames; the check runs before Put, so an oversized
  // buffer is never converted.
  if (converter.WouldOutlast(double(bytes / converter.frameBytes()))) return LoadResult::TooLarge;
  if (const LoadResult put = converter.Put(data, bytes); put != LoadResult::Loaded) return put;
  return converter.Finish(out);
}

}  // namespace platform
