// What the generated sounds must be when the game's mixer plays them: shots
// short and loud but never clipping, and music that lasts a minute and loops
// without a click.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "support/headless.h"

namespace {

using AssetsSoundTest = HeadlessTest;
constexpr int kRate = 44100;

int peak(const std::vector<int16_t>& s) {
  int top = 0;
  for (int16_t v : s) top = std::max(top, std::abs(int(v)));
  return top;
}

TEST_F(AssetsSoundTest, ShotsAreShortPunchyAndNeverClip) {
  for (int n = 1; n <= 9; ++n) {
    std::string path = "sounds/" + std::to_string(n) + ".wav";
    SCOPED_TRACE(path);
    ObjectHandle sound = LoadSound(path, 0);
    ASSERT_NE(sound, 0);
    PlaySound(sound);
    std::vector<int16_t> mixed = pt::MixAudio(kRate);  // one second
    EXPECT_EQ(pt::PlayingChannels(), 0) << "a shot should be over within a second";
    EXPECT_GT(peak(mixed), 32767 / 2) << "too quiet to be heard in a battle";
    EXPECT_LT(peak(mixed), 32000) << "at or near full scale: it would clip";
  }
}

TEST_F(AssetsSoundTest, MusicLastsAMinuteAndLoopsWithoutAClick) {
  // Played once, it is still going after 60 seconds; its end gives its length.
  ObjectHandle once = LoadSound("music/Boy1.ogg", 0);
  ASSERT_NE(once, 0);
  PlaySound(once);
  std::vector<int16_t> first = pt::MixAudio(60 * kRate);
  ASSERT_EQ(pt::PlayingChannels(), 1);
  size_t frames = first.size() / 2;
  while (pt::PlayingChannels() > 0) {
    std::vector<int16_t> more = pt::MixAudio(kRate / 10);
    first.insert(first.end(), more.begin(), more.end());
    frames = first.size() / 2;
  }
  while (frames > 0 && first[2 * frames - 1] == 0 && first[2 * frames - 2] == 0) --frames;
  pt::ResetPlatform();
  reopen(pt::DisplayMode::Sink);

  // Looping, the step across the seam is no bigger than the steps around it.
  ObjectHandle looped = LoadSound("music/Boy1.ogg", 1);
  ASSERT_NE(looped, 0);
  PlaySound(looped);
  std::vector<int16_t> two = pt::MixAudio(int(frames) + kRate);
  for (int ch = 0; ch < 2; ++ch) {
    auto at = [&](size_t f) { return int(two[2 * f + ch]); };
    int around = 0;
    for (size_t f = frames - 2000; f < frames + 2000; ++f)
      if (f != frames) around = std::max(around, std::abs(at(f) - at(f - 1)));
    EXPECT_LE(std::abs(at(frames) - at(frames - 1)), around) << "channel " << ch;
  }
}

}  // namespace
