// One generator for the whole program: xoshiro256** from a fixed start
// state, never reseeded, so every run draws the same numbers.
#include "platform/random.h"

#include <cmath>
#include <cstdint>
#include <deque>

#include "platform/testing.h"

namespace platform {

namespace {

constexpr uint64_t kStartState[4] = {0x9E3779B97F4A7C15ull, 0xBF58476D1CE4E5B9ull,
                                     0x94D049BB133111EBull, 0x2545F4914F6CDD1Dull};

uint64_t state[4] = {kStartState[0], kStartState[1], kStartState[2], kStartState[3]};
uint64_t draws = 0;
std::deque<double> queued;

uint64_t RotateLeft(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

uint64_t Next() {
  const uint64_t result = RotateLeft(state[1] * 5, 7) * 9;
  const uint64_t t = state[1] << 17;
  state[2] ^= state[0];
  state[3] ^= state[1];
  state[1] ^= state[2];
  state[0] ^= state[3];
  state[2] ^= t;
  state[3] = RotateLeft(state[3], 45);
  return result;
}

// 53 random bits: every double in [0, 1) on a grid of 2^-53.
double NextFraction() { return static_cast<double>(Next() >> 11) * 0x1.0p-53; }

double TakeFraction() {
  if (queued.empty()) return NextFraction();
  const double f = queued.front();
  queued.pop_front();
  return f;
}

}  // namespace

void ResetRandom() {
  for (int i = 0; i < 4; ++i) state[i] = kStartState[i];
  draws = 0;
  queued.clear();
}

}  // namespace platform

double Rnd(double n) {
  ++platform::draws;
  const double r = platform::TakeFraction() * n;
  // A fraction just below 1 times n can round up to n itself.
  if (n > 0 && r >= n) return std::nextafter(n, 0.0);
  if (n < 0 && r <= n) return std::nextafter(n, 0.0);
  return r;
}

uint64_t platform_testing::RndDraws() { return platform::draws; }

void platform_testing::QueueRndFractions(const std::vector<double>& fractions) {
  platform::queued.insert(platform::queued.end(), fractions.begin(), fractions.end());
}
