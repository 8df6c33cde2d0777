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

void finish(std::vector<float>& s, float peak, float fade_ms) {
  float top = 0;
  for (float v : s) top = std::max(top, std::fabs(v));
  if (top > 0)
    for (float& v : s) v *= peak / top;
  size_t fade = std::min(s.size() / 2, size_t(kRate * fade_ms / 1000));
  for (size_t i = 0; i < fade; ++i) {
    float k = float(i) / fade;
    s[i] *= k;
    s[s.size() - 1 - i] *= k;
  }
}

}  // namespace assetgen
