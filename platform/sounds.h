// Sounds, held in the mixer's own format, and what loads them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/loading.h"
#include "platform/platform.h"

namespace platform {

constexpr int kMixRate = 44100;
constexpr int kMixChannels = 2;

struct Sound {
  std::vector<int16_t> samples;  // interleaved stereo at kMixRate
  bool loop = false;
  size_t frames() const { return samples.size() / kMixChannels; }
};

// Each returns Loaded, or why the file gives no sound.
LoadResult DecodeWav(const Bytes& file, Sound& out);
LoadResult DecodeOgg(const Bytes& file, Sound& out);

// Converts PCM of any SDL format, channel count and rate to the mix format,
// piece by piece as it is decoded, and refuses a sound longer than 20
// minutes as soon as it gets there.
class MixConverter {
 public:
  MixConverter() = default;
  MixConverter(const MixConverter&) = delete;
  MixConverter& operator=(const MixConverter&) = delete;
  ~MixConverter();

  LoadResult Start(uint16_t sdlFormat, int channels, int rate);
  // Whether this many frames of the input would be longer than the limit.
  bool WouldOutlast(double inputFrames) const;
  size_t frameBytes() const { return frameBytes_; }
  LoadResult Put(const void* data, size_t bytes);
  LoadResult Finish(std::vector<int16_t>& out);

 private:
  LoadResult Take();

  struct _SDL_AudioStream* stream_ = nullptr;
  size_t frameBytes_ = 0;
  int rate_ = 0;
  std::vector<int16_t> out_;
};

// The whole of a sound's PCM at once.
LoadResult ConvertToMix(uint16_t sdlFormat, int channels, int rate, const void* data, size_t bytes,
                        std::vector<int16_t>& out);

std::shared_ptr<const Sound> FindSound(ObjectHandle handle);
// Forgets every sound and channel.
void ResetSounds();

}  // namespace platform
