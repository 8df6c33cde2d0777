// Fingerprints of a frame, to tell whether two runs of the same battle went
// exactly alike: a hash of every byte of the world state, a hash of the
// recorded draw calls with their drawing state, and the number of random
// draws so far.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/testing.h"
#include "support/world_regions.h"

// Four independent lanes, so that hashing the whole world every frame of a
// long run stays cheap.
class Hasher {
 public:
  void bytes(const void* data, size_t n) {
    const unsigned char* p = static_cast<const unsigned char*>(data);
    size_t i = 0;
    for (; i + 32 <= n; i += 32) {
      uint64_t w[4];
      std::memcpy(w, p + i, 32);
      for (int k = 0; k < 4; k++) lane_[k] = mix(lane_[k] ^ w[k]);
    }
    for (; i < n; i++) word(p[i]);
    word(n);
  }
  template <class T>
  void value(const T& v) {
    uint64_t w = 0;
    static_assert(sizeof(T) <= sizeof w);
    std::memcpy(&w, &v, sizeof v);
    word(w);
  }
  uint64_t digest() const {
    uint64_t h = 0;
    for (uint64_t l : lane_) h = mix(h ^ l);
    return h;
  }

 private:
  static uint64_t mix(uint64_t h) {
    h *= 0x9E3779B97F4A7C15ull;
    return h ^ (h >> 31);
  }
  void word(uint64_t w) { lane_[0] = mix(lane_[0] ^ w); }
  uint64_t lane_[4] = {1, 2, 3, 4};
};

inline uint64_t HashWorld() {
  Hasher h;
  for (const WorldRegion& r : WorldRegions()) h.bytes(r.at, r.bytes);
  return h.digest();
}

inline uint64_t HashDraws(const std::vector<platform_testing::DrawCall>& calls) {
  Hasher h;
  for (const platform_testing::DrawCall& c : calls) {
    h.value(c.op);
    h.value(c.handle);
    h.value(c.x);
    h.value(c.y);
    h.value(c.x2);
    h.value(c.y2);
    h.value(c.frame);
    h.bytes(c.text.data(), c.text.size());
    h.value(c.flipCount);
    h.value(c.blend);
    h.value(c.alpha);
    h.value(c.red);
    h.value(c.green);
    h.value(c.blue);
    h.value(c.rotation);
    h.value(c.scaleX);
    h.value(c.scaleY);
  }
  return h.digest();
}

// One frame of a run: the world after it, the calls it drew, and the random
// draws made up to its end.
struct FramePrint {
  uint64_t world = 0;
  uint64_t draws = 0;
  size_t drawCount = 0;
  uint64_t randomDraws = 0;

  bool operator==(const FramePrint&) const = default;
};

// Fingerprints the frame just ended and empties the draw record for the next.
inline FramePrint TakeFramePrint() {
  namespace pt = platform_testing;
  FramePrint p;
  p.world = HashWorld();
  p.draws = HashDraws(pt::RecordedCalls());
  p.drawCount = pt::RecordedCalls().size();
  p.randomDraws = pt::RndDraws();
  pt::ClearRecord();
  return p;
}

// Where two runs first part: "" when they are alike frame by frame.
inline std::string FirstDifference(const std::vector<FramePrint>& a,
                                   const std::vector<FramePrint>& b) {
  if (a.size() != b.size())
    return "the runs have " + std::to_string(a.size()) + " and " + std::to_string(b.size()) +
           " frames";
  for (size_t f = 0; f < a.size(); f++) {
    if (a[f] == b[f]) continue;
    std::string what;
    if (a[f].world != b[f].world) what += " world";
    if (a[f].draws != b[f].draws || a[f].drawCount != b[f].drawCount) what += " draws";
    if (a[f].randomDraws != b[f].randomDraws) what += " random draws";
    return "frame " + std::to_string(f) + " differs in:" + what;
  }
  return "";
}
