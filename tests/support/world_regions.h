// Every piece of the world state that a frame can change, as regions of
// memory: for snapshots that put a world back and for hashes that compare
// two. The type tables are kept too: nothing changes them after start-up,
// so they cost a little copying and never differ.
#pragma once

#include <cstddef>
#include <cstring>
#include <vector>

#include "game/world.h"
#include "game/world_list.h"

struct WorldRegion {
  void* at;
  size_t bytes;
};

inline std::vector<WorldRegion> WorldRegions() {
  std::vector<WorldRegion> regions;
  // Every array and global of the world, from the list that defines them, so
  // a new field cannot be left out here.
#define KEEP_ARRAY(a, cap) regions.push_back({&(a), sizeof(a)});
#define KEEP(a) regions.push_back({&(a), sizeof(a)});
  INT_ARRAYS(KEEP_ARRAY)
  FLOAT_ARRAYS(KEEP_ARRAY)
  INT_SCALARS(KEEP)
  FLOAT_SCALARS(KEEP)
#undef KEEP_ARRAY
#undef KEEP
  return regions;
}

// A copy of the world as it stands, to be put back.
class WorldSnapshot {
 public:
  WorldSnapshot() : regions_(WorldRegions()) {
    for (const WorldRegion& r : regions_) {
      const char* from = static_cast<const char*>(r.at);
      saved_.emplace_back(from, from + r.bytes);
    }
  }
  void Restore() const {
    for (size_t i = 0; i < regions_.size(); i++)
      std::memcpy(regions_[i].at, saved_[i].data(), regions_[i].bytes);
  }

 private:
  std::vector<WorldRegion> regions_;
  std::vector<std::vector<char>> saved_;
};
