// The channels that are playing, and the mixing of them.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/sounds.h"

namespace platform {

// Starts a channel (paused or not) under the given handle.
void StartChannel(ObjectHandle channel, std::shared_ptr<const Sound> sound, bool paused);
void SetVolume(ObjectHandle channel, double volume);
void Resume(ObjectHandle channel);

// Adds `frames` stereo frames of every playing channel into `out`,
// saturating; channels that reach their end are released.
void Mix(int16_t* out, int frames);
// Lets time pass for every playing channel without producing sound.
void Skip(int frames);
int CountPlaying();
void DropChannels();

}  // namespace platform
