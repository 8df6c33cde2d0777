// Shot sounds, one per gun, and the two button sounds. Short, punchy, and
// scaled to stay under full scale, since many may sound together.
#include <algorithm>

#include "art.h"
#include "synth.h"

namespace assetgen {
namespace {


// Renders `seconds` of one voice function, sample by sample.
template <class F>
std::vector<float> render(float seconds, F voice) {
  std::vector<float> s(size_t(seconds * kRate));
  for (size_t i = 0; i < s.size(); ++i) s[i] = voice(float(i) / kRate);
  return s;
}

float decay(float t, float time) { return std::exp(-t / time); }
// Sweeps exponentially from f0 to f1 over `time`, then holds.
float sweep(float t, float f0, float f1, float time) { return f0 * std::pow(f1 / f0, std::min(t / time, 1.0f)); }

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
    return (sine(o.step(f) + mod) + 0.3f * (o.phase < 0.5f ? 1.0f : -1.0f)) * decay(t, 0.07f);
  });
}

std::vector<float> cannon() {  // gun 2: a thumping shell
  Osc o;
  Rng rng(11);
  LowPass lp;
  return render(0.5f, [&](float t) {
    float thump = sine(o.step(sweep(t, 130, 42, 0.25f))) * decay(t, 0.16f);
    float blast = lp.run(noise(rng), sweep(t, 5000, 300, 0.3f)) * decay(t, 0.12f) * 1.6f;
    return std::tanh((thump + blast) * 1.8f);
  });
}

std::vector<float> darts() {  // gun 3: two quick zaps
  Osc o;
  return render(0.14f, [&](float t) {
    float local = t < 0.055f ? t : t - 0.055f;
    float f = sweep(local, 3200, 1100, 0.05f);
    return sine(o.step(f)) * decay(local, 0.018f) * (t < 0.055f ? 1.0f : 0.8f);
  });
}

std::vector<float> rail() {  // gun 4: a crack and a metallic ring
  Rng rng(44);
  HighPass hp;
  Osc a, b, c, w;
  return render(0.45f, [&](float t) {
    float crack = hp.run(noise(rng), 2500) * decay(t, 0.008f) * 2;
    float ring = (sine(a.step(940)) + 0.7f * sine(b.step(1410)) + 0.5f * sine(c.step(2230))) * decay(t, 0.09f) * 0.45f;
    float whine = sine(w.step(sweep(t, 2400, 600, 0.4f))) * decay(t, 0.15f) * 0.35f;
    return crack + ring + whine;
  });
}

std::vector<float> plasma() {  // gun 5: a bubbling green blob
  Osc o, m;
  return render(0.32f, [&](float t) {
    float f = sweep(t, 520, 180, 0.3f);
    float mod = sine(m.step(57)) * 3.0f * decay(t, 0.12f);
    return sine(o.step(f) + mod * 0.15f) * decay(t, 0.1f) * (0.7f + 0.3f * sine(t * 30));
  });
}

std::vector<float> heavy_bolt() {  // gun 6: the turrets' deep laser
  Osc o, s;
  LowPass lp;
  return render(0.35f, [&](float t) {
    float f = sweep(t, 900, 140, 0.28f);
    float buzz = lp.run(saw(o.step(f), f / kRate), 2600) * decay(t, 0.12f);
    float sub = sine(s.step(sweep(t, 160, 60, 0.2f))) * decay(t, 0.1f);
    return std::tanh((buzz + sub) * 1.5f);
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
    return (band * 1.4f + tone) * decay(t, 0.08f);
  });
}

std::vector<float> lance() {  // gun 8: a buzzing piercing beam
  Osc o, r;
  return render(0.38f, [&](float t) {
    float sq = o.step(220) < 0.5f ? 1.0f : -1.0f;
    float ring = sine(r.step(1100));
    float trem = 0.75f + 0.25f * sine(t * 40);
    return sq * ring * trem * decay(t, 0.13f) * std::min(t / 0.004f, 1.0f);
  });
}

std::vector<float> chime() {  // gun 9: a healing sparkle
  Osc a, b, c;
  return render(0.55f, [&](float t) {
    float v = sine(a.step(880)) * decay(t, 0.18f);
    if (t > 0.06f) v += sine(b.step(1320)) * decay(t - 0.06f, 0.16f);
    if (t > 0.12f) v += sine(c.step(1760)) * decay(t - 0.12f, 0.14f);
    return v;
  });
}

Sound mono(std::vector<float> s, float peak) {
  finish(s, peak);
  return Sound{kRate, 1, std::move(s)};
}

}  // namespace

Sound shot_sound(int gun) {
  switch (gun) {
    case 2: return mono(cannon(), 0.85f);
    case 3: return mono(darts(), 0.7f);
    case 4: return mono(rail(), 0.8f);
    case 5: return mono(plasma(), 0.8f);
    case 6: return mono(heavy_bolt(), 0.85f);
    case 7: return mono(fireball(), 0.8f);
    case 8: return mono(lance(), 0.6f);
    case 9: return mono(chime(), 0.6f);
    default: return mono(laser(), 0.75f);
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
