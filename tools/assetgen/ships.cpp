/*
 * Maps a ship type to its hull maker. Every type other than 1 to 5 gets the faction 1 interceptor.
 */
#include "art.h"
#include "ships.h"

namespace assetgen {

Image ship_picture(int type) {
  switch (type) {
    case 1: return faction1_fighter();
    case 2: return faction2_raider();
    case 3: return faction3_beetle();
    case 4: return faction2_gunship();
    case 5: return faction3_manta();
    default: return faction1_interceptor();
  }
}

}  // namespace assetgen
