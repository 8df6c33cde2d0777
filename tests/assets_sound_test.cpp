// What the generated sounds must be when the game's mixer plays them: shots
// short, loud, clean and never clipping, louder at the game's nearest shot
// volume than the music at full volume, and music that lasts a minute, has
// some air at the top and loops without a click.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "support/headless.h"

namespace {

using AssetsSoundTest = HeadlessTest;
constexpr int kRate = 44100;
constexpr double kNearestShotVolume = 0.2;  // a shot of the followed ship itself

int Peak(const std::vector<int16_t>& s) {
  int top = 0;
  for (int16_t v : s) top = std::max(top, std::abs(int(v)));
  return top;
}

// The shot sounds of guns 1 to 9.
std::string ShotPath(int gun) { return asset_file(AssetUse::ShotSound, gun).path; }

const std::string kMusic = asset_file(AssetUse::Music).path;

// One second of a shot, started the way the game starts one: cued, its
// volume set, then resumed.
std::vector<int16_t> MixShot(const std::string& path, double volume) {
  ObjectHandle channel = CueSound(LoadSound(path, 0));
  SetChannelVolume(channel, volume);
  ResumeChannel(channel);
  return pt::MixAudio(kRate);
}

// The music played once through, every frame of it.
std::vector<int16_t> MixMusic() {
  PlaySound(LoadSound(kMusic, 0));
  std::vector<int16_t> all;
  while (pt::PlayingChannels() > 0) {
    std::vector<int16_t> more = pt::MixAudio(kRate);
    all.insert(all.end(), more.begin(), more.end());
  }
  return all;
}

// How loud the loudest stretch of `window` frames is, as the RMS of both
// channels in dB below full scale.
double LoudestDb(const std::vector<int16_t>& stereo, size_t window) {
  const size_t frames = stereo.size() / 2;
  window = std::min(window, frames);
  double sum = 0, best = 0;
  auto energy = [&](size_t f) {
    return double(stereo[2 * f]) * stereo[2 * f] + double(stereo[2 * f + 1]) * stereo[2 * f + 1];
  };
  for (size_t f = 0; f < frames; ++f) {
    sum += energy(f);
    if (f >= window) sum -= energy(f - window);
    best = std::max(best, sum);
  }
  return 20 * std::log10(std::sqrt(best / (2.0 * window)) / 32768);
}

// A click is a step from one sample to the next that stands far above the
// steps just before it or just after it: a sound that jumps in or out, or a
// wave that breaks. Steps too small to hear are passed over. Returns the
// largest such ratio of a step to the RMS of the millisecond of steps on
// its quieter side.
double WorstClick(const std::vector<int16_t>& stereo) {
  constexpr size_t kSide = kRate / 1000;
  constexpr int kAudible = 32768 / 50;
  const size_t frames = stereo.size() / 2;
  std::vector<double> step(frames + 2 * kSide, 0.0), sums(step.size() + 1, 0.0);
  for (size_t f = 0; f < frames; ++f)  // the first step comes out of silence
    step[kSide + f] = std::abs(int(stereo[2 * f]) - (f ? int(stereo[2 * f - 2]) : 0));
  for (size_t i = 0; i < step.size(); ++i) sums[i + 1] = sums[i] + step[i] * step[i];
  double worst = 0;
  for (size_t i = kSide; i + kSide < step.size(); ++i) {
    if (step[i] < kAudible) continue;
    const double before = std::sqrt((sums[i] - sums[i - kSide]) / kSide);
    const double after = std::sqrt((sums[i + 1 + kSide] - sums[i + 1]) / kSide);
    worst = std::max(worst, step[i] / std::max(std::min(before, after), 1.0));
  }
  return worst;
}

// The share of a channel's energy above 4 kHz, through a fourth-order
// Butterworth high-pass (two biquads).
double ShareAbove4kHz(const std::vector<int16_t>& stereo, int channel) {
  struct Biquad {
    double b0, b1, b2, a1, a2, x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    double run(double x) {
      const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
      x2 = x1, x1 = x, y2 = y1, y1 = y;
      return y;
    }
  };
  auto high_pass = [](double q) {
    const double w = 2 * M_PI * 4000.0 / kRate, alpha = std::sin(w) / (2 * q), c = std::cos(w),
                 a0 = 1 + alpha;
    return Biquad{(1 + c) / 2 / a0, -(1 + c) / a0, (1 + c) / 2 / a0, -2 * c / a0, (1 - alpha) / a0};
  };
  Biquad first = high_pass(0.5412), second = high_pass(1.3066);
  double all = 0, high = 0;
  for (size_t f = channel; f < stereo.size(); f += 2) {
    const double x = stereo[f], y = second.run(first.run(x));
    all += x * x;
    high += y * y;
  }
  return all > 0 ? high / all : 0;
}

TEST_F(AssetsSoundTest, ShotsAreShortPunchyAndNeverClip) {
  for (int n = 1; n <= 9; ++n) {
    std::string path = ShotPath(n);
    SCOPED_TRACE(path);
    ObjectHandle sound = LoadSound(path, 0);
    ASSERT_NE(sound, 0);
    PlaySound(sound);
    std::vector<int16_t> mixed = pt::MixAudio(kRate);  // one second
    EXPECT_EQ(pt::PlayingChannels(), 0) << "a shot should be over within a second";
    EXPECT_GT(Peak(mixed), 32767 / 2) << "too quiet to be heard in a battle";
    EXPECT_LT(Peak(mixed), 32000) << "at or near full scale: it would clip";
  }
}

TEST_F(AssetsSoundTest, ShotsStartAndEndWithoutAClick) {
  for (int n = 1; n <= 9; ++n) {
    SCOPED_TRACE(ShotPath(n));
    EXPECT_LE(WorstClick(MixShot(ShotPath(n), 1)), 10);
  }
}

// The game plays a shot at 0.2 at most while the music plays at full volume:
// the player's own gun must still be heard over the music at its loudest,
// every gun as loud as the others, and music and shot together never clip.
TEST_F(AssetsSoundTest, ThePlayersOwnShotIsLouderThanTheMusic) {
  const std::vector<int16_t> music = MixMusic();
  const double music_db = LoudestDb(music, kRate);  // its loudest second
  double quietest = 0, loudest = -200;
  for (int n = 1; n <= 9; ++n) {
    SCOPED_TRACE(ShotPath(n));
    const std::vector<int16_t> shot = MixShot(ShotPath(n), kNearestShotVolume);
    const double shot_db = LoudestDb(shot, kRate / 20);  // its loudest 50 ms
    EXPECT_GE(shot_db, music_db);
    EXPECT_LT(Peak(music) + Peak(shot), 32767);
    quietest = std::min(quietest, shot_db);
    loudest = std::max(loudest, shot_db);
  }
  EXPECT_LE(loudest - quietest, 2.0) << "the guns are not evenly loud";
}

// A wave that sits off its centre line wastes headroom, and the speaker
// jumps to the offset and back as the sound starts and stops: every sound
// the game plays keeps its average within a fifth of a per cent of full scale.
TEST_F(AssetsSoundTest, NoSoundSitsOffItsCentreLine) {
  for (const AssetFile& file : asset_files()) {
    if (file.kind != AssetKind::Sound) continue;
    SCOPED_TRACE(file.path);
    ASSERT_NE(PlaySound(LoadSound(file.path, 0)), 0);
    std::vector<int16_t> all;
    while (pt::PlayingChannels() > 0) {
      std::vector<int16_t> more = pt::MixAudio(kRate);
      all.insert(all.end(), more.begin(), more.end());
    }
    size_t frames = all.size() / 2;
    while (frames > 0 && all[2 * frames - 1] == 0 && all[2 * frames - 2] == 0) --frames;
    ASSERT_GT(frames, 0u);
    for (int ch = 0; ch < 2; ++ch) {
      double sum = 0;
      for (size_t f = 0; f < frames; ++f) sum += all[2 * f + ch];
      EXPECT_LT(std::fabs(sum / frames / 32768), 0.002) << "channel " << ch;
    }
  }
}

TEST_F(AssetsSoundTest, MusicHasAirAboveFourKilohertz) {
  const std::vector<int16_t> music = MixMusic();
  for (int channel = 0; channel < 2; ++channel)
    EXPECT_GE(ShareAbove4kHz(music, channel), 0.01) << "channel " << channel;
}

TEST_F(AssetsSoundTest, MusicLastsAMinuteAndLoopsWithoutAClick) {
  // Played once, it is still going after 60 seconds; its end gives its length.
  ObjectHandle once = LoadSound(kMusic, 0);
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
  ObjectHandle looped = LoadSound(kMusic, 1);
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
