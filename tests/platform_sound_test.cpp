// Sound on the mixer's output, pulled by the test as the device would.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "platform/testing.h"
#include "platform_fixture.h"
#include "platform_files.h"

namespace pt = platform_testing;
namespace pf = platform_files;

namespace {

// This is the mix rate; tone.wav is written at it, so that file needs no rate conversion.
constexpr int kRate = 44100;

// A steady tone: 1 s of a 441 Hz sine at about half of full scale.
std::vector<int16_t> Tone(int frames, int channels) {
  // Every frame repeats the same sample on each channel. At 441 Hz and 44100 Hz one period is
  // exactly 100 frames, and the peak of 16000 stays well inside the 16-bit range.
  std::vector<int16_t> s;
  for (int i = 0; i < frames; ++i)
    for (int c = 0; c < channels; ++c)
      s.push_back(int16_t(16000 * std::sin(2 * M_PI * 441 * i / kRate)));
  return s;
}

// Root mean square over every sample of every channel, so a sine of peak A gives about A / sqrt 2
// (11314 for 16000). An empty mix gives 0 instead of dividing by zero.
double Loudness(const std::vector<int16_t>& mix) {
  double sum = 0;
  for (int16_t s : mix) sum += double(s) * s;
  return mix.empty() ? 0 : std::sqrt(sum / mix.size());
}

class PlatformSoundTest : public PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    // Each test starts with a fresh mono tone of 4410 frames, which is 0.1 s.
    pf::WriteWav(pf::TempPath("tone.wav"), Tone(kRate / 10, 1), 1, kRate);
  }

  ObjectHandle Tone100ms(int loop = 0) { return LoadSound(pf::TempPath("tone.wav"), loop); }
};

TEST_F(PlatformSoundTest, WavPlaysAtItsLevelThenEnds) {
  const ObjectHandle sound = Tone100ms();
  ASSERT_NE(sound, 0);
  const ObjectHandle channel = PlaySound(sound);
  EXPECT_NE(channel, 0);
  EXPECT_EQ(pt::PlayingChannels(), 1);
  // 2205 frames is half the tone, so the whole window lies inside the sound.
  EXPECT_NEAR(Loudness(pt::MixAudio(2205)), 16000 / std::sqrt(2.0), 300);
  // Another 4410 frames runs past the 2205 still left, so the channel finishes and is released.
  pt::MixAudio(kRate / 10);
  EXPECT_EQ(pt::PlayingChannels(), 0) << "released when finished";
  EXPECT_EQ(Loudness(pt::MixAudio(1000)), 0);
  // The finished channel's handle still takes calls, which do nothing.
  SetChannelVolume(channel, 0.5);
  ResumeChannel(channel);
  EXPECT_EQ(pt::PlayingChannels(), 0);
}

TEST_F(PlatformSoundTest, OggVorbisLoadsAndPlays) {
  std::vector<float> samples;
  for (int i = 0; i < kRate / 2; ++i)
    samples.push_back(0.5f * std::sin(2 * M_PI * 441 * i / kRate));
  pf::WriteOgg(pf::TempPath("tone.ogg"), samples, kRate);
  const ObjectHandle sound = LoadSound(pf::TempPath("tone.ogg"), 0);
  ASSERT_NE(sound, 0);
  PlaySound(sound);
  // Float full scale maps to 32767. The wide tolerance leaves room for the lossy Vorbis coding.
  EXPECT_NEAR(Loudness(pt::MixAudio(4410)), 0.5 * 32767 / std::sqrt(2.0), 1000);
}

TEST_F(PlatformSoundTest, OtherRatesAndStereoAreConvertedToTheMix) {
  // This is one second of stereo at half the mix rate, so it should last 44100 mix frames.
  pf::WriteWav(pf::TempPath("st22k.wav"), Tone(22050, 2), 2, 22050);
  PlaySound(LoadSound(pf::TempPath("st22k.wav"), 0));
  // One second at 22050 Hz lasts one second of the mix too.
  EXPECT_GT(Loudness(pt::MixAudio(kRate - 2000)), 5000);
  pt::MixAudio(4000);
  EXPECT_EQ(pt::PlayingChannels(), 0);
}

TEST_F(PlatformSoundTest, ChannelsAreDistinctHandlesSharedWithImages) {
  const ObjectHandle sound = Tone100ms();
  // The sound and its channels draw handles from one counter in order of creation, starting at 1.
  // The cued channel gets a handle but is not counted as playing.
  const ObjectHandle a = PlaySound(sound), b = PlaySound(sound), c = CueSound(sound);
  EXPECT_EQ(sound, 1);
  EXPECT_EQ(a, 2);
  EXPECT_EQ(b, 3);
  EXPECT_EQ(c, 4);
  EXPECT_EQ(pt::PlayingChannels(), 2);
}

TEST_F(PlatformSoundTest, ACuedChannelIsSilentUntilResumed) {
  const ObjectHandle channel = CueSound(Tone100ms());
  ASSERT_NE(channel, 0);
  // A cued channel adds nothing to the mix and is not counted until ResumeChannel.
  EXPECT_EQ(Loudness(pt::MixAudio(2000)), 0);
  EXPECT_EQ(pt::PlayingChannels(), 0);
  ResumeChannel(channel);
  EXPECT_GT(Loudness(pt::MixAudio(2000)), 10000);
}

TEST_F(PlatformSoundTest, VolumeScalesTheOutput) {
  const ObjectHandle sound = Tone100ms();
  // The comma operator starts the sound and then mixes. The reset and SetUp that follow give a
  // fresh start before the cued channel is measured.
  const double full = Loudness((PlaySound(sound), pt::MixAudio(2000)));
  pt::ResetPlatform();
  SetUp();
  const ObjectHandle channel = CueSound(Tone100ms());
  SetChannelVolume(channel, 0.25);
  ResumeChannel(channel);
  // A volume of 0.25 scales the RMS by a quarter, within 1 % of the full level.
  EXPECT_NEAR(Loudness(pt::MixAudio(2000)), full / 4, full / 100);
  SetChannelVolume(channel, -3);
  EXPECT_EQ(Loudness(pt::MixAudio(100)), 0) << "clamped to 0";
}

TEST_F(PlatformSoundTest, ManyChannelsSaturateInsteadOfWrappingAround) {
  const ObjectHandle sound = Tone100ms();
  // Fifty copies add up to peaks near 800000, far past 32767.
  for (int i = 0; i < 50; ++i) PlaySound(sound);
  const std::vector<int16_t> mix = pt::MixAudio(2000);
  // Where the sum goes past full scale the output stays at its edge with
  // the sign of the sine, never flipping over.
  for (int i = 0; i < 2000; ++i) {
    const double want = std::sin(2 * M_PI * 441 * i / kRate);
    // Only samples where the sum is at least 160000 are checked, all well into clipping. mix is
    // read as interleaved stereo, so 2 * i is the first channel of frame i.
    if (std::abs(want) > 0.2) {
      EXPECT_EQ(mix[2 * i] > 0, want > 0) << i;
    }
  }
  EXPECT_EQ(*std::max_element(mix.begin(), mix.end()), 32767);
}

TEST_F(PlatformSoundTest, ALoopingSoundKeepsPlaying) {
  const ObjectHandle channel = PlaySound(Tone100ms(1));
  // Five full lengths of the tone have passed, yet a looping channel stays playing.
  for (int i = 0; i < 5; ++i) pt::MixAudio(kRate / 10);
  EXPECT_EQ(pt::PlayingChannels(), 1);
  EXPECT_GT(Loudness(pt::MixAudio(1000)), 10000);
  // A volume of zero silences the channel without stopping it.
  SetChannelVolume(channel, 0);
  EXPECT_EQ(Loudness(pt::MixAudio(1000)), 0);
}

TEST_F(PlatformSoundTest, HeadlessFlipsLetSoundTimePass) {
  PlaySound(Tone100ms());
  // Each headless Flip lets one 60 Hz frame of sound pass: five flips are about 83 ms, still
  // within the 100 ms tone.
  for (int i = 0; i < 5; ++i) Flip(-1);
  EXPECT_EQ(pt::PlayingChannels(), 1);
  for (int i = 0; i < 2; ++i) Flip(-1);
  EXPECT_EQ(pt::PlayingChannels(), 0) << "7 frames at 60 Hz outlast 0.1 s";
}

TEST_F(PlatformSoundTest, NothingToPlayGivesNoChannel) {
  pf::WriteBytes(pf::TempPath("empty.ogg"), {});
  pf::WriteBytes(pf::TempPath("garbage.wav"), std::vector<uint8_t>(400, 0x33));
  std::vector<uint8_t> cut = pf::ReadBytes(pf::TempPath("tone.wav"));
  cut.resize(cut.size() / 2);
  pf::WriteBytes(pf::TempPath("cut.wav"), cut);
  std::vector<float> samples(kRate, 0.25f);
  pf::WriteOgg(pf::TempPath("whole.ogg"), samples, kRate);
  cut = pf::ReadBytes(pf::TempPath("whole.ogg"));
  cut.resize(cut.size() * 2 / 3);
  pf::WriteBytes(pf::TempPath("cut.ogg"), cut);
  // A missing file, an empty file, filler bytes, a WAV cut in half and an Ogg cut to two thirds
  // must each give handle 0.
  for (const char* name : {"missing.wav", "empty.ogg", "garbage.wav", "cut.wav", "cut.ogg"})
    EXPECT_EQ(LoadSound(pf::TempPath(name), 0), 0) << name;

  EXPECT_EQ(PlaySound(0), 0);
  EXPECT_EQ(CueSound(0), 0);
  // Handle 0 and an unknown handle give no channel, and volume or resume on handle 0 is ignored.
  EXPECT_EQ(CueSound(12345), 0);
  SetChannelVolume(0, 1);
  ResumeChannel(0);
  EXPECT_EQ(pt::PlayingChannels(), 0);
  EXPECT_NE(LoadSound(pf::TempPath("whole.ogg"), 0), 0) << "still working afterwards";
}

}  // namespace
