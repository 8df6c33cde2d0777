// Small sound-making pieces shared by the effects and the music.
#pragma once

#include <cmath>
#include <vector>

#include "rng.h"

namespace assetgen {

constexpr int kRate = 44100;
constexpr float kTwoPi = 6.28318531f;

inline float note_hz(float midi) { return 440.0f * std::pow(2.0f, (midi - 69) / 12.0f); }

// A band-limited sawtooth (polyBLEP), phase in cycles.
float saw(float phase, float step);
inline float sine(float phase) { return std::sin(kTwoPi * phase); }

// One-pole filters: cheap tone shaping.
struct LowPass {
  float z = 0, last_cutoff = -1, a = 0;
  float run(float x, float cutoff_hz) {
    if (cutoff_hz != last_cutoff) {  // exp is dear; most callers hold the cutoff still
      last_cutoff = cutoff_hz;
      a = 1 - std::exp(-kTwoPi * cutoff_hz / kRate);
    }
    return z += a * (x - z);
  }
};
struct HighPass {
  LowPass lp;
  float run(float x, float cutoff_hz) { return x - lp.run(x, cutoff_hz); }
};

// White noise from the seeded generator, -1..1.
inline float noise(Rng& rng) { return rng.uniform() * 2 - 1; }

// Takes out the sound's average, its offset from the centre line (a tone
// times a tone of a whole multiple of its pitch leaves one): the correction
// follows the sound's own slow envelope, so it starts and stops with the
// sound and adds nothing that can be heard.
void remove_offset(std::vector<float>& s);

// Scales so the loudest sample sits at `peak`, and fades both ends over a few
// milliseconds so no sound starts or stops with a click.
void finish(std::vector<float>& s, float peak, float fade_ms = 3);

// The RMS of the loudest `window_ms` of a sound: how loud a short sound is heard.
float loudest_rms(const std::vector<float>& s, float window_ms = 50);

// Brings the loudest 50 ms of a sound to `loudness_db` (RMS, dB below full
// scale), rounding off with a soft knee whatever would pass `peak`, and fades
// out its end as finish does. The sound must start on a ramp of its own.
void make_loud(std::vector<float>& s, float loudness_db, float peak, float fade_ms = 3);

}  // namespace assetgen
