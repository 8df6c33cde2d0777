// The review sheets: every picture on mid-grey as the game's loader will see
// it with each strip cut into its cells, and beside it contact_mocks.png with
// the battle, dock, title and gate screens composed the way the game draws them.
#pragma once

#include <string>
#include <vector>

#include "catalog.h"
#include "image.h"
#include "writers.h"

namespace assetgen {

// What the loader makes of written pixels: without alpha, pure black is clear.
Image as_loaded(const Pixels8& px, bool black_is_clear);

bool write_contact_sheet(const std::string& path, const std::vector<Asset>& assets,
                         const std::vector<Image>& seen, std::string& error);

}  // namespace assetgen
