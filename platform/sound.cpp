// Sounds and channels as the game sees them.
#include <cctype>
#include <unordered_map>

#include "platform/handles.h"
#include "platform/mixer.h"
#include "platform/sounds.h"
#include "platform/testing.h"

namespace platform {

namespace {

std::unordered_map<ObjectHandle, std::shared_ptr<const Sound>> sounds;

bool EndsWith(const std::string& s, const char* tail) {
  const size_t n = std::char_traits<char>::length(tail);
  if (s.size() < n) return false;
  for (size_t i = 0; i < n; ++i)
    if (std::tolower(static_cast<unsigned char>(s[s.size() - n + i])) != tail[i]) return false;
  return true;
}

ObjectHandle NewChannel(ObjectHandle sound, bool paused) {
  std::shared_ptr<const Sound> s = FindSound(sound);
  if (!s) return 0;
  const ObjectHandle channel = IssueHandle();
  StartChannel(channel, std::move(s), paused);
  return channel;
}

}  // namespace

std::shared_ptr<const Sound> FindSound(ObjectHandle handle) {
  const auto it = sounds.find(handle);
  return it == sounds.end() ? nullptr : it->second;
}

void ResetSounds() {
  DropChannels();
  sounds.clear();
}

}  // namespace platform

ObjectHandle LoadSound(const std::string& path, int loop) {
  auto sound = std::make_shared<platform::Sound>();
  sound->loop = loop == 1;
  // By name first, then the other way, so a misnamed file still plays.
  const bool ogg = platform::EndsWith(path, ".ogg");
  const bool ok = ogg ? platform::DecodeOgg(path, *sound) || platform::DecodeWav(path, *sound)
                      : platform::DecodeWav(path, *sound) || platform::DecodeOgg(path, *sound);
  if (!ok) return 0;
  const ObjectHandle handle = platform::IssueHandle();
  platform::sounds[handle] = std::move(sound);
  return handle;
}

ObjectHandle PlaySound(ObjectHandle sound) { return platform::NewChannel(sound, false); }

ObjectHandle CueSound(ObjectHandle sound) { return platform::NewChannel(sound, true); }

void SetChannelVolume(ObjectHandle channel, double volume) { platform::SetVolume(channel, volume); }

void ResumeChannel(ObjectHandle channel) { platform::Resume(channel); }

std::vector<int16_t> platform_testing::MixAudio(int frames) {
  std::vector<int16_t> out(frames > 0 ? static_cast<size_t>(frames) * platform::kMixChannels : 0);
  if (frames > 0) platform::Mix(out.data(), frames);
  return out;
}

int platform_testing::PlayingChannels() { return platform::CountPlaying(); }
