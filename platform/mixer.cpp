// One voice per channel. A finished channel is erased at once: its handle
// stays valid (calls on it do nothing) but keeps no memory, so hours of
// shots leave nothing behind.
#include "platform/mixer.h"

#include <algorithm>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace platform {

namespace {

struct Channel {
  std::shared_ptr<const Sound> sound;
  size_t at = 0;  // next frame
  float volume = 1;
  bool paused = false;
};

// The audio device's thread mixes while the game thread starts channels.
std::mutex guard;
std::unordered_map<ObjectHandle, Channel> channels;
std::vector<int32_t> sums;

// Mixes (or, with no `into`, only advances) one channel; true when it ended.
bool Play(Channel& c, int32_t* into, int frames) {
  const Sound& s = *c.sound;
  const size_t length = s.frames();
  if (!into) {
    c.at += static_cast<size_t>(frames);
    if (s.loop && length > 0) c.at %= length;
    return c.at >= length && !s.loop;
  }
  for (int i = 0; i < frames; ++i) {
    if (c.at >= length) {
      if (!s.loop || length == 0) return true;
      c.at = 0;
    }
    into[2 * i] += static_cast<int32_t>(s.samples[2 * c.at] * c.volume);
    into[2 * i + 1] += static_cast<int32_t>(s.samples[2 * c.at + 1] * c.volume);
    ++c.at;
  }
  return c.at >= length && !s.loop;
}

void PlayAll(int32_t* into, int frames) {
  for (auto it = channels.begin(); it != channels.end();) {
    if (!it->second.paused && Play(it->second, into, frames))
      it = channels.erase(it);
    else
      ++it;
  }
}

}  // namespace

void StartChannel(ObjectHandle channel, std::shared_ptr<const Sound> sound, bool paused) {
  std::lock_guard lock(guard);
  channels[channel] = Channel{std::move(sound), 0, 1.0f, paused};
}

void SetVolume(ObjectHandle channel, double volume) {
  std::lock_guard lock(guard);
  const auto it = channels.find(channel);
  if (it == channels.end()) return;
  it->second.volume = volume >= 0 ? static_cast<float>(std::min(volume, 1.0)) : 0.0f;
}

void Resume(ObjectHandle channel) {
  std::lock_guard lock(guard);
  const auto it = channels.find(channel);
  if (it != channels.end()) it->second.paused = false;
}

void Mix(int16_t* out, int frames) {
  std::lock_guard lock(guard);
  sums.assign(static_cast<size_t>(frames) * kMixChannels, 0);
  PlayAll(sums.data(), frames);
  for (size_t i = 0; i < sums.size(); ++i)
    out[i] = static_cast<int16_t>(std::clamp(sums[i], -32768, 32767));
}

void Skip(int frames) {
  std::lock_guard lock(guard);
  PlayAll(nullptr, frames);
}

int CountPlaying() {
  std::lock_guard lock(guard);
  return static_cast<int>(std::count_if(channels.begin(), channels.end(),
                                        [](const auto& c) { return !c.second.paused; }));
}

void DropChannels() {
  std::lock_guard lock(guard);
  channels.clear();
}

}  // namespace platform
