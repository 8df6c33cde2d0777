// Every piece of the world state that a frame can change, as regions of
// memory: for snapshots that put a world back and for hashes that compare
// two. The type tables are left out: nothing changes them after start-up.
#pragma once

#include <cstddef>
#include <cstring>
#include <vector>

#include "game/world.h"

struct WorldRegion {
  void* at;
  size_t bytes;
};

inline std::vector<WorldRegion> WorldRegions() {
  std::vector<WorldRegion> regions;
#define KEEP(a) regions.push_back({&(a), sizeof(a)});
  KEEP(exist) KEEP(shiptip) KEEP(life) KEEP(x) KEEP(y) KEEP(xsm) KEEP(ysm) KEEP(raz) KEEP(rot)
  KEEP(rotspeed) KEEP(speed) KEEP(perez) KEEP(fraction) KEEP(puska) KEEP(dvig) KEEP(base)
  KEEP(propal) KEEP(prozr) KEEP(propalv) KEEP(inbild) KEEP(metkax) KEEP(metkay) KEEP(inter3)
  KEEP(inter4) KEEP(isp1) KEEP(isp2)
  KEEP(bulex) KEEP(bulx) KEEP(buly) KEEP(bulspeed) KEEP(bultip) KEEP(bultime) KEEP(bulkadr)
  KEEP(bulrazor) KEEP(bulpusk) KEEP(bulatach)
  KEEP(animexist) KEEP(kadr) KEEP(konkadr) KEEP(animx) KEEP(animy) KEEP(animrot) KEEP(animnum)
  KEEP(effect_line) KEEP(effect_dvig_x) KEEP(effect_dvig_y) KEEP(effect_life)
  KEEP(effect_start_life) KEEP(effect_image) KEEP(effect_size) KEEP(effect_posy)
  KEEP(effect_posx) KEEP(effect_umen) KEEP(effect_alpha_um) KEEP(effect_blend)
  KEEP(effect_vikid)
  KEEP(goexist) KEEP(gox) KEEP(goy) KEEP(gokadr) KEEP(gobsegkadr) KEEP(goships) KEEP(gofrak)
  KEEP(chanel) KEEP(ear) KEEP(control) KEEP(globalx) KEEP(globaly) KEEP(good) KEEP(ugas)
  KEEP(ichanel) KEEP(numervid)
  KEEP(rotate) KEEP(move) KEEP(drag) KEEP(fire) KEEP(sest) KEEP(hardraz) KEEP(rotmraz)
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
