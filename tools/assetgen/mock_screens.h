// Mock screens for review: the pictures composed the way the game draws
// them (positions, scales, rotations, blends and alphas), without the game.
#pragma once

#include <map>
#include <string>

#include "image.h"

namespace assetgen {

using Pictures = std::map<std::string, const Image*>;

bool has_everything(const Pictures& pics);
Image mock_battle(const Pictures& pics);
Image mock_dock(const Pictures& pics);
Image mock_title(const Pictures& pics);
Image mock_gate(const Pictures& pics);

}  // namespace assetgen
