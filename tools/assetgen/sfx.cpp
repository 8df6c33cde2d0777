// Shot sounds, one per gun, and the two button sounds. The game plays a shot
// at a fifth of full volume at most while the music plays at full volume, so
// every shot is made as loud as it can be without clipping, and all of them
// equally loud. Every part of every sound starts and stops on a smooth ramp:
// a jump in the wave is heard as a click.
#include <algorithm>

#include "art.h"
#include "synth.h"

namespace assetgen {
namespace {

// The loudness every shot is brought to: the RMS of its loudest 50 ms, in
// dB below full scale. Its peak stays just under full scale.
constexpr float kShotLoudness = -7.0f;
constexpr float kShotPeak = 0.95f;

// Renders `seconds` of one voice function, sample by sample.
template <class F>
std::vector<float> render(float seconds, F voice) {
  std::vector<float> s(size_t(seconds * kRate));
  for (size_t i = 0; i < s.size(); ++i) s[i] = voice(float(i) / kRate);
  return s;
}

float decay(float t, float time) { return std::exp(-t / time); }
// Sweeps exponentially from f0 to f1 over `time`, then holds.
float sweep(float t, float f0, float f1, float time) {
  return f0 * std::pow(f1 / f0, std::min(t / time, 1.0f));
}
// 0 before `at`, then rises to 1 over a few milliseconds along half a
// cosine: a start without a click that still sounds sudden.
float onset(float t, float at) {
  constexpr float kAttack = 0.005f;
  float x = (t - at) / kAttack;
  if (x <= 0) return 0;
  return x >= 1 ? 1 : 0.5f - 0.5f * std::cos(kTwoPi * 0.5f * x);
}
// A square wave with rounded edges: buzzy, but with no jump from one sample to the next.
float soft_square(float phase) { return std::tanh(4 * sine(phase)); }

// Phase accumulator for a changing pitch.
struct Osc {
  float phase = 0;
  float step(float hz) {
    phase += hz / kRate;
    phase -= std::floor(phase);
    return phase;
  }
};

std::vector<float> laser() {  // gun 1: the classic bright pew
  Osc o, m;
  return render(0.2f, [&](float t) {
    float f = sweep(t, 1900, 260, 0.18f);
    float mod = sine(m.step(f * 1.5f)) * 0.6f * decay(t, 0.05f);
    float p = o.step(f);
    return (sine(p + mod) + 0.3f * soft_square(p)) * decay(t, 0.07f) * onset(t, 0);
  });
}

std::vector<float> cannon() {  // gun 2: a thumping shell
  Osc o;
  Rng rng(11);
  LowPass lp;
  return render(0.5f, [&](float t) {
    float thump = sine(o.step(sweep(t, 130, 42, 0.25f))) * decay(t, 0.16f);
    float blast = lp.run(noise(rng), sweep(t, 5000, 300, 0.3f)) * decay(t, 0.12f) * 1.6f;
    return std::tanh((thump + blast) * 1.8f) * onset(t, 0);
  });
}

std::vector<float> darts() {  // gun 3: two quick zaps, the second while the first dies away
  Osc a, b;
  auto zap = [](Osc& o, float local) {
    return sine(o.step(sweep(local, 3200, 1100, 0.05f))) * decay(local, 0.018f) * onset(local, 0);
  };
  return render(0.14f, [&](float t) {
    float v = zap(a, t);
    if (t >= 0.055f) v += 0.8f * zap(b, t - 0.055f);
    return v;
  });
}

std::vector<float> rail() {  // gun 4: a crack and a metallic ring
  Rng rng(44);
  HighPass hp;
  LowPass soften;
  Osc a, b, c, w;
  return render(0.45f, [&](float t) {
    float crack = soften.run(hp.run(noise(rng), 2500), 9000) * decay(t, 0.012f) * 1.6f;
    float ring = (sine(a.step(940)) + 0.7f * sine(b.step(1410)) + 0.5f * sine(c.step(2230))) *
                 decay(t, 0.09f) * 0.45f;
    float whine = sine(w.step(sweep(t, 2400, 600, 0.4f))) * decay(t, 0.15f) * 0.35f;
    return (crack + ring + whine) * onset(t, 0);
  });
}

std::vector<float> plasma() {  // gun 5: a bubbling green blob
  Osc o, m;
  return render(0.32f, [&](float t) {
    float f = sweep(t, 520, 180, 0.3f);
    float mod = sine(m.step(57)) * 3.0f * decay(t, 0.12f);
    return sine(o.step(f) + mod * 0.15f) * decay(t, 0.1f) * (0.7f + 0.3f * sine(t * 30)) *
           onset(t, 0);
  });
}

// The first few harmonics of a sawtooth: its buzz without the jump at each wrap.
float soft_saw(float phase) {
  return sine(phase) + sine(2 * phase) / 2 + sine(3 * phase) / 3 + sine(4 * phase) / 4;
}

std::vector<float> heavy_bolt() {  // gun 6: the turrets' deep laser
  Osc o, s;
  return render(0.35f, [&](float t) {
    float f = sweep(t, 900, 140, 0.28f);
    float buzz = soft_saw(o.step(f)) * 0.6f * decay(t, 0.12f);
    float sub = sine(s.step(sweep(t, 160, 60, 0.2f))) * decay(t, 0.1f);
    return std::tanh(buzz + sub) * onset(t, 0);
  });
}

std::vector<float> fireball() {  // gun 7: a rushing plasma droplet
  Rng rng(77);
  LowPass lp1, lp2;
  Osc o;
  return render(0.3f, [&](float t) {
    float centre = sweep(t, 400, 2600, 0.12f);
    float band = lp1.run(noise(rng), centre) - lp2.run(noise(rng), centre * 0.3f);
    float tone = sine(o.step(sweep(t, 300, 720, 0.1f))) * 0.5f;
    return (band * 1.4f + tone) * decay(t, 0.08f) * onset(t, 0);
  });
}

std::vector<float> lance() {  // gun 8: a buzzing piercing beam
  Osc o, r;
  return render(0.38f, [&](float t) {
    float ring = sine(r.step(1100));
    float trem = 0.75f + 0.25f * sine(t * 40);
    return soft_square(o.step(220)) * ring * trem * decay(t, 0.13f) * onset(t, 0);
  });
}

std::vector<float> chime() {  // gun 9: a healing sparkle, three notes rising
  Osc a, b, c;
  return render(0.55f, [&](float t) {
    float v = sine(a.step(880)) * decay(t, 0.18f) * onset(t, 0);
    if (t >= 0.06f) v += sine(b.step(1320)) * decay(t - 0.06f, 0.16f) * onset(t, 0.06f);
    if (t >= 0.12f) v += sine(c.step(1760)) * decay(t - 0.12f, 0.14f) * onset(t, 0.12f);
    return v;
  });
}

Sound mono(std::vector<float> s, float peak) {
  finish(s, peak);
  remove_offset(s);  // after the fades, which move the average of a short sound
  return Sound{kRate, 1, std::move(s)};
}

Sound shot(std::vector<float> s) {
  remove_offset(s);  // before the limiter, so that it bends both halves of the wave alike
  make_loud(s, kShotLoudness, kShotPeak);
  remove_offset(s);  // and what the limiter and the fade left
  return Sound{kRate, 1, std::move(s)};
}

}  // namespace

Sound shot_sound(int gun) {
  switch (gun) {
    case 2: return shot(cannon());
    case 3: return shot(darts());
    case 4: return shot(rail());
    case 5: return shot(plasma());
    case 6: return shot(heavy_bolt());
    case 7: return shot(fireball());
    case 8: return shot(lance());
    case 9: return shot(chime());
    default: return shot(laser());
  }
}

Sound hover_blip() {
  Osc o;
  return mono(render(0.05f, [&](float t) { return sine(o.step(1250)) * decay(t, 0.015f); }), 0.4f);
}

Sound press_click() {
  Rng rng(5);
  Osc o;
  return mono(render(0.08f,
                     [&](float t) {
                       float click = noise(rng) * decay(t, 0.002f);
                       return click + sine(o.step(sweep(t, 600, 950, 0.03f))) * decay(t, 0.025f);
                     }),
              0.6f);
}

}  // namespace assetgen
