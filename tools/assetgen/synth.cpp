#include "synth.h"

#include <algorithm>

namespace assetgen {

float saw(float phase, float step) {
  float t = phase - std::floor(phase);
  float v = 2 * t - 1;
  // Smooth the jump at the wrap over one sample on each side.
  if (t < step) {
    float x = t / step;
    v -= x + x - x * x - 1;
  } else if (t > 1 - step) {
    float x = (t - 1) / step;
    v -= x * x + x + x + 1;
  }
  return v;
}

namespace {

void fade_ends(std::vector<float>& s, float fade_ms, bool start = true) {
  size_t fade = std::min(s.size() / 2, size_t(kRate * fade_ms / 1000));
  for (size_t i = 0; i < fade; ++i) {
    float k = float(i) / fade;
    if (start) s[i] *= k;
    s[s.size() - 1 - i] *= k;
  }
}

// Passes quiet samples unchanged and bends louder ones smoothly toward
// `peak`, which they never reach: no edge, so no added click.
float soft_limit(float v, float peak) {
  const float knee = 0.6f * peak, room = peak - knee, a = std::fabs(v);
  if (a <= knee) return v;
  return std::copysign(knee + room * std::tanh((a - knee) / room), v);
}

}  // namespace

void remove_offset(std::vector<float>& s) {
  // The envelope: the size of the wave smoothed far below anything audible,
  // once forward and once backward, and the two taken together so that it
  // neither lags nor leads the sound and is 0 wherever the sound starts or
  // ends at 0: the correction adds no step at either end.
  constexpr float kSmoothHz = 20;
  std::vector<float> forward(s.size()), envelope(s.size());
  LowPass ahead, behind;
  for (size_t i = 0; i < s.size(); ++i) forward[i] = ahead.run(std::fabs(s[i]), kSmoothHz);
  for (size_t i = s.size(); i-- > 0;)
    envelope[i] = std::sqrt(forward[i] * behind.run(std::fabs(s[i]), kSmoothHz));
  double sum = 0, weight = 0;
  for (size_t i = 0; i < s.size(); ++i) sum += s[i], weight += envelope[i];
  if (weight <= 0) return;
  const float offset = float(sum / weight);
  for (size_t i = 0; i < s.size(); ++i) s[i] -= offset * envelope[i];
}

void finish(std::vector<float>& s, float peak, float fade_ms) {
  float top = 0;
  for (float v : s) top = std::max(top, std::fabs(v));
  if (top > 0)
    for (float& v : s) v *= peak / top;
  fade_ends(s, fade_ms);
}

float loudest_rms(const std::vector<float>& s, float window_ms) {
  const size_t window = std::min(s.size(), size_t(kRate * window_ms / 1000));
  if (window == 0) return 0;
  double sum = 0, best = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    sum += double(s[i]) * s[i];
    if (i >= window) sum -= double(s[i - window]) * s[i - window];
    best = std::max(best, sum);
  }
  return float(std::sqrt(best / double(window)));
}

void make_loud(std::vector<float>& s, float loudness_db, float peak, float fade_ms) {
  const float target = std::pow(10.0f, loudness_db / 20);
  const std::vector<float> dry = s;
  float gain = 1;
  // The limiter takes some loudness back, so the gain is found in a few rounds.
  for (int round = 0; round < 8; ++round) {
    for (size_t i = 0; i < s.size(); ++i) s[i] = soft_limit(dry[i] * gain, peak);
    float now = loudest_rms(s);
    if (now <= 0 || std::fabs(std::log10(now / target)) < 0.002f) break;
    gain *= target / now;
  }
  fade_ends(s, fade_ms, false);  // each voice starts on its own ramp
}

}  // namespace assetgen
