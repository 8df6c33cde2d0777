// Finding the sound output: quiet on stderr whether or not there is a
// sound card, and ALSA's own messages back once the search is over.
#include <alsa/asoundlib.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/audio_output.h"
#include "platform_files.h"
#include "platform_fixture.h"

namespace pf = platform_files;

namespace {

class PlatformAudioOutputTest : public PlatformTest {};

TEST_F(PlatformAudioOutputTest, OpensAnOutputWithoutAWordOnStderr) {
  testing::internal::CaptureStderr();
  platform::OpenAudioOutput();
  const std::string said = testing::internal::GetCapturedStderr();
  ASSERT_NE(platform::AudioDriverInUse(), nullptr) << "a card's driver, or else the dummy";
  EXPECT_EQ(said, "") << "with driver " << platform::AudioDriverInUse();

  // Messages of a program's own later use of ALSA are not swallowed.
  testing::internal::CaptureStderr();
  snd_pcm_t* pcm = nullptr;
  EXPECT_LT(snd_pcm_open(&pcm, "no_such_device", SND_PCM_STREAM_PLAYBACK, 0), 0);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("ALSA lib"), std::string::npos);
}

// A machine whose ALSA can play (here a device that discards the sound)
// still plays through it, as before the search was made quiet.
TEST_F(PlatformAudioOutputTest, AnAlsaDeviceThatWorksIsStillTaken) {
  const std::string config = pf::TempPath("null-device.conf");
  const std::string text = "pcm.!default { type null }\n";
  pf::WriteBytes(config, {text.begin(), text.end()});
  setenv("ALSA_CONFIG_PATH", config.c_str(), 1);
  snd_config_update_free_global();  // ALSA keeps the configuration it read first
  platform::OpenAudioOutput();
  const std::string driver = platform::AudioDriverInUse() ? platform::AudioDriverInUse() : "none";
  platform::CloseAudioOutput();
  unsetenv("ALSA_CONFIG_PATH");
  snd_config_update_free_global();
  // ALSA, or a sound server that this machine runs, but not the fallback.
  EXPECT_NE(driver, "dummy");
  EXPECT_NE(driver, "none");
}

}  // namespace
