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

// Converts PCM of any SDL format, channel count and rate to the mix format.
LoadResult ConvertToMix(uint16_t sdlFormat, int channels, int rate, const void* data, size_t bytes,
                        std::vector<int16_t>& out);

std::shared_ptr<const Sound> FindSound(ObjectHandle handle);
// Forgets every sound and channel.
void ResetSounds();

}  // namespace platform
