// Hull designs, one maker per ship; art.h maps the game's types onto them.
#pragma once

#include "image.h"

namespace assetgen {

Image faction1_fighter();      // type 1
Image faction1_interceptor();  // type 7
Image faction2_raider();       // type 2
Image faction2_gunship();      // type 4
Image faction3_beetle();       // type 3
Image faction3_manta();        // type 5

}  // namespace assetgen
