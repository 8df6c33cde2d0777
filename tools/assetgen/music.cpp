// music/Boy1.ogg: an ambient space loop of 20 bars at 75 beats a minute
// (64 s). Everything that rings past the end is folded back onto the start,
// so the last bar flows into the first with no seam: the loop is a circle.
#include <algorithm>
#include <cmath>

#include "art.h"
#include "synth.h"

namespace assetgen {
namespace {

constexpr int kBeat = kRate * 4 / 5;  // 0.8 s: 75 beats a minute, a whole number of samples
constexpr int kBar = 4 * kBeat;
constexpr int kBars = 20;
constexpr int kLoop = kBars * kBar;
constexpr int kTail = 6 * kRate;         // long enough for every echo to die away
constexpr float kMusicLoudness = 0.05f;  // RMS of the whole loop: -26 dB below full scale

struct Chord {
  int root;      // bass note
  int notes[5];  // pad voicing
};
// D minor: Dm9, Bbmaj7, Fmaj7 over C, Csus2.
const Chord kChords[4] = {{38, {50, 57, 60, 64, 69}},
                          {34, {46, 53, 57, 62, 65}},
                          {41, {48, 53, 57, 60, 64}},
                          {36, {48, 55, 60, 62, 67}}};

struct Stereo {
  std::vector<float> l, r;
  explicit Stereo(size_t n) : l(n), r(n) {}
  void add(size_t i, float v, float pan) {  // pan -1 (left) .. 1 (right)
    if (i >= l.size()) return;
    l[i] += v * std::sqrt(0.5f * (1 - pan));
    r[i] += v * std::sqrt(0.5f * (1 + pan));
  }
};

// An envelope with a linear attack and an exponential-ish release after `hold`.
float envelope(float t, float attack, float hold, float release) {
  if (t < attack) return t / attack;
  if (t < hold) return 1;
  float k = 1 - (t - hold) / release;
  return k > 0 ? k * k : 0;
}

void pads(Stereo& out) {
  const float attack = 1.2f, hold = 3.2f, release = 2.2f;
  for (int bar = 0; bar < kBars; ++bar) {
    const Chord& c = kChords[bar % 4];
    for (int n = 0; n < 5; ++n) {
      float hz = note_hz(float(c.notes[n]));
      float pan = (n % 2 ? 0.5f : -0.5f) * (n / 4.0f + 0.3f);
      float ph[2] = {0.13f * n, 0.57f * n};
      size_t start = size_t(bar) * kBar, len = size_t((hold + release) * kRate);
      for (size_t i = 0; i < len; ++i) {
        float t = float(i) / kRate, v = 0;
        for (int d = 0; d < 2; ++d) {  // two voices a few cents apart
          float f = hz * (d ? 1.0035f : 0.9965f);
          ph[d] += f / kRate;
          ph[d] -= std::floor(ph[d]);
          v += saw(ph[d], f / kRate);
        }
        out.add(start + i, v * envelope(t, attack, hold, release) * 0.06f, pan);
      }
    }
  }
}

// The pad's filter breathes with a 32-second swell: two swells per loop, so
// the swell is seamless too. Folding afterwards is exact: the filter is linear.
void breathe(std::vector<float>& s) {
  LowPass a, b;
  for (size_t i = 0; i < s.size(); ++i) {
    // The cutoff moves in small steps (every 64 samples): smooth to the ear, cheap to work out.
    float t = float((i % kLoop) & ~size_t(63)) / kRate;
    float cutoff = 700 + 550 * (0.5f + 0.5f * std::sin(kTwoPi * t / 32));
    s[i] = b.run(a.run(s[i], cutoff), cutoff * 1.5f);
  }
}

void arpeggio(Stereo& out) {
  const int pattern[8] = {0, 2, 4, 1, 3, 2, 4, 3};
  for (int bar = 4; bar < kBars; ++bar) {
    const Chord& c = kChords[bar % 4];
    for (int step = 0; step < 8; ++step) {
      if (bar >= 16 && step % 2) continue;  // the last bars thin out toward the loop
      float hz = note_hz(float(c.notes[pattern[step]] + 12));
      size_t start = size_t(bar) * kBar + size_t(step) * kBeat / 2;
      float pan = step % 2 ? 0.35f : -0.35f, ph = 0;
      for (size_t i = 0; i < size_t(0.9f * kRate); ++i) {
        float t = float(i) / kRate;
        ph += hz / kRate;
        float v = (std::sin(kTwoPi * ph) + 0.25f * std::sin(2 * kTwoPi * ph)) *
                  std::exp(-t / 0.22f) * std::min(t / 0.004f, 1.0f);
        out.add(start + i, v * 0.09f, pan);
      }
    }
  }
}

void bass(Stereo& out) {
  for (int bar = 8; bar < kBars; ++bar) {
    float hz = note_hz(float(kChords[bar % 4].root));
    LowPass lp;
    float ph = 0;
    for (size_t i = 0; i < size_t(3.6f * kRate); ++i) {
      float t = float(i) / kRate;
      ph += hz / kRate;
      ph -= std::floor(ph);
      float v = std::sin(kTwoPi * ph) + 0.3f * lp.run(saw(ph, hz / kRate), 400);
      out.add(size_t(bar) * kBar + i, v * envelope(t, 0.06f, 2.9f, 0.7f) * 0.16f, 0);
    }
  }
}

void drums(Stereo& out) {
  Rng rng(31);
  for (int bar = 8; bar < 18; ++bar)
    for (int beat = 0; beat < 4; ++beat) {
      size_t at = size_t(bar) * kBar + size_t(beat) * kBeat;
      if (beat % 2 == 0 || bar >= 16) {  // soft kick
        if (bar >= 16 && beat) continue;
        float ph = 0;
        for (size_t i = 0; i < size_t(0.4f * kRate); ++i) {
          float t = float(i) / kRate;
          ph += (45 + 70 * std::exp(-t / 0.03f)) / kRate;
          out.add(at + i, std::sin(kTwoPi * ph) * std::exp(-t / 0.14f) * 0.22f, 0);
        }
      }
      HighPass hp;  // a hushed shaker on the off-beat
      for (size_t i = 0; i < size_t(0.08f * kRate); ++i) {
        float t = float(i) / kRate;
        out.add(at + kBeat / 2 + i, hp.run(noise(rng), 6000) * std::exp(-t / 0.02f) * 0.05f, 0.25f);
      }
    }
}

void bells(Stereo& out) {
  Rng rng(53);
  for (int bar = 0; bar < kBars; ++bar)
    for (int k = 0; k < 2; ++k) {
      if (!rng.chance(0.6f)) continue;
      const Chord& c = kChords[bar % 4];
      float hz = note_hz(float(c.notes[rng.below(5)] + 24));
      size_t at = size_t(bar) * kBar + size_t(rng.below(8)) * kBeat / 2;
      float pan = rng.range(-0.7f, 0.7f);
      for (size_t i = 0; i < size_t(2.5f * kRate); ++i) {
        float t = float(i) / kRate;
        float v = std::sin(kTwoPi * hz * t) +
                  0.3f * std::sin(kTwoPi * hz * 2.76f * t) * std::exp(-t / 0.3f);
        out.add(at + i, v * std::exp(-t / 0.8f) * std::min(t / 0.003f, 1.0f) * 0.045f, pan);
      }
    }
}

// Noise-band hats on the eighths while the bass plays, off-beats only in the
// bars before and after: the air at the top of the music.
void hats(Stereo& out) {
  Rng rng(67);
  for (int bar = 4; bar < kBars; ++bar)
    for (int step = 0; step < 8; ++step) {
      const bool on_beat = step % 2 == 0;
      if (on_beat && (bar < 8 || bar >= 18)) continue;
      const size_t at = size_t(bar) * kBar + size_t(step) * kBeat / 2;
      const float level = on_beat ? 0.15f : 0.25f, pan = step % 4 < 2 ? -0.3f : 0.3f;
      HighPass a, b;
      LowPass top;
      for (size_t i = 0; i < size_t(0.15f * kRate); ++i) {
        float t = float(i) / kRate;
        float v = top.run(b.run(a.run(noise(rng), 7000), 7000), 13000);
        out.add(at + i, v * std::exp(-t / 0.035f) * std::min(t / 0.001f, 1.0f) * level, pan);
      }
    }
}

// A faint breath of high noise under everything, swelling with the pads. It
// runs on past the end and fades out there while its start fades in, so the
// fold crossfades the two and the loop has no seam in it either.
void air(Stereo& out) {
  const size_t fade = 2 * kRate, n = size_t(kLoop) + fade;
  Rng rng[2] = {Rng(71), Rng(73)};
  HighPass a[2], b[2];
  LowPass top[2];
  for (size_t i = 0; i < n && i < out.l.size(); ++i) {
    const float t = float(i) / kRate, quarter = kTwoPi / 4;
    float w = 1;
    if (i < fade) w = std::sin(quarter * float(i) / fade);
    if (i >= size_t(kLoop)) w = std::cos(quarter * float(i - kLoop) / fade);
    const float swell = 0.75f + 0.25f * std::sin(kTwoPi * t / 32 + 1.0f);
    for (int side = 0; side < 2; ++side) {
      float v = top[side].run(b[side].run(a[side].run(noise(rng[side]), 5000), 5000), 11000);
      (side ? out.r : out.l)[i] += v * swell * w * 0.12f;
    }
  }
}

// A delay line of fixed length, kept as a ring: small enough to stay in cache.
struct Delay {
  std::vector<float> ring;
  size_t at = 0;
  explicit Delay(size_t length) : ring(length) {}
  float out() const { return ring[at]; }
  void push(float v) {
    ring[at] = v;
    at = (at + 1) % ring.size();
  }
};

// A ping-pong echo of a dotted eighth.
void echo(Stereo& s, float feedback, float mix) {
  const size_t d = size_t(kBeat) * 3 / 4;
  Delay dl(d), dr(d);
  for (size_t i = 0; i < s.l.size(); ++i) {
    float el = dl.out(), er = dr.out();
    dl.push(s.r[i] * mix + er * feedback);
    dr.push(s.l[i] * mix + el * feedback);
    s.l[i] += el;
    s.r[i] += er;
  }
}

// A small Schroeder reverb: parallel combs then allpasses, tuned apart per side.
class Reverb {
 public:
  explicit Reverb(int side) {
    for (int len : {1309 + side * 23, 1637 + side * 31, 1811 + side * 17, 1933 + side * 29})
      combs_.emplace_back(len);
    for (int len : {225 + side * 7, 556 + side * 11}) passes_.emplace_back(len);
    damp_.resize(combs_.size());
  }
  float run(float x) {
    float wet = 0;
    for (size_t k = 0; k < combs_.size(); ++k) {
      float back = combs_[k].out();
      combs_[k].push(x + damp_[k].run(back, 5000) * 0.8f);
      wet += back * 0.25f;
    }
    for (Delay& a : passes_) {
      float back = a.out();
      float v = wet + back * 0.5f;
      a.push(v);
      wet = back - v * 0.5f;
    }
    return wet;
  }

 private:
  std::vector<Delay> combs_, passes_;
  std::vector<LowPass> damp_;
};

// Adds what rang on past the end back onto the start: the loop closes.
void fold(std::vector<float>& s) {
  for (size_t i = kLoop; i < s.size(); ++i) s[i - kLoop] += s[i];
  s.resize(kLoop);
}

}  // namespace

Sound music_loop() {
  const size_t n = size_t(kLoop) + kTail;
  Stereo pad(n), lead(n), rhythm(n);
  pads(pad);
  breathe(pad.l);
  breathe(pad.r);
  arpeggio(lead);
  bells(lead);
  echo(lead, 0.42f, 0.45f);
  bass(rhythm);
  drums(rhythm);
  hats(rhythm);
  air(rhythm);
  // Pads and lead also go through the reverb; the rhythm stays dry.
  Reverb rl(0), rr(1);
  for (size_t i = 0; i < n; ++i) {
    float sl = pad.l[i] + lead.l[i], sr = pad.r[i] + lead.r[i];
    rhythm.l[i] += sl + rl.run(sl) * 0.35f;
    rhythm.r[i] += sr + rr.run(sr) * 0.35f;
  }
  fold(rhythm.l);
  fold(rhythm.r);

  // Set by its average loudness, well under full scale: the shots, which the
  // game plays at a fifth of full volume at most, must stand out above it.
  double energy = 0;
  for (size_t i = 0; i < size_t(kLoop); ++i)
    energy += double(rhythm.l[i]) * rhythm.l[i] + double(rhythm.r[i]) * rhythm.r[i];
  const float gain = kMusicLoudness / float(std::sqrt(energy / (2.0 * kLoop)));
  Sound s{kRate, 2, std::vector<float>(size_t(kLoop) * 2)};
  for (size_t i = 0; i < size_t(kLoop); ++i) {
    s.samples[2 * i] = rhythm.l[i] * gain;
    s.samples[2 * i + 1] = rhythm.r[i] * gain;
  }
  return s;
}

}  // namespace assetgen
