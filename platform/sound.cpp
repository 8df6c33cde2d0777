// Sounds and channels as the game sees them.
#include <new>
#include <unordered_map>

#include "platform/handles.h"
#include "platform/mixer.h"
#include "platform/sounds.h"
#include "platform/testing.h"

namespace platform {

namespace {

std::unordered_map<ObjectHandle, std::shared_ptr<const Sound>> sounds;

// By content, not by name, so a misnamed file still plays.
LoadResult LoadSoundFile(const std::string& path, Sound& out) {
  Bytes file;
  const LoadResult read = ReadAsset(path, file);
  if (read != LoadResult::Loaded) return read;
  if (BeginsWith(file, "OggS")) return DecodeOgg(file, out);
  if (BeginsWith(file, "RIFF")) return DecodeWav(file, out);
  // The WAV of files over 4 GiB, far above what is read at all.
  if (BeginsWith(file, "RF64")) return LoadResult::SoundVariant;
  return LoadResult::NotASound;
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
  std::shared_ptr<platform::Sound> sound;
  platform::LoadResult result;
  // A sound that the machine has no room for is refused like any other.
  try {
    sound = std::make_shared<platform::Sound>();
    sound->loop = loop == 1;
    result = platform::LoadSoundFile(path, *sound);
  } catch (const std::bad_alloc&) {
    result = platform::LoadResult::OutOfMemory;
  }
  if (result != platform::LoadResult::Loaded) {
    platform::ReportLoadFailure(path, result);
    return 0;
  }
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
