// The bullet strips as written: the game turns each cell and filters it, so
// a glow must fade to nothing inside its own cell and never change by a
// sudden step, or the shot shows a line across it (a band when turned).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "game/asset_table.h"

namespace {

// The alpha channel of a 32-bit BMP with channel masks, row by row from the top.
struct Alpha {
  int width = 0, height = 0;
  std::vector<int> a;
  int at(int x, int y) const { return a[size_t(y) * width + x]; }
};

uint32_t Le32(const std::vector<uint8_t>& b, size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | uint32_t(b[at + 3]) << 24;
}

Alpha ReadAlpha(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<uint8_t> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  Alpha img;
  if (b.size() < 70 || b[0] != 'B' || b[1] != 'M' || (b[28] | b[29] << 8) != 32) return img;
  const int32_t height = int32_t(Le32(b, 22));
  const uint32_t offset = Le32(b, 10), alpha_mask = Le32(b, 66);
  int shift = 0;
  while (shift < 32 && ((alpha_mask >> shift) & 0xFF) != 0xFF) shift += 8;
  img.width = int(Le32(b, 18));
  img.height = std::abs(height);
  if (shift == 32 || b.size() < offset + size_t(img.width) * img.height * 4) return Alpha{};
  img.a.resize(size_t(img.width) * img.height);
  for (int row = 0; row < img.height; ++row) {
    const int y = height > 0 ? img.height - 1 - row : row;  // positive heights run bottom-up
    for (int x = 0; x < img.width; ++x)
      img.a[size_t(y) * img.width + x] =
          int(Le32(b, offset + (size_t(row) * img.width + x) * 4) >> shift & 0xFF);
  }
  return img;
}

struct Step {
  int size = 0, cell = 0, x = 0, y = 0;
};

// The largest alpha difference between two neighbouring pixels of one cell.
Step Steepest(const Alpha& img, int cell) {
  Step worst;
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      const bool right = (x + 1) % cell != 0, down = y + 1 < img.height;
      const int dx = right ? std::abs(img.at(x + 1, y) - img.at(x, y)) : 0;
      const int dy = down ? std::abs(img.at(x, y + 1) - img.at(x, y)) : 0;
      if (std::max(dx, dy) > worst.size) worst = {std::max(dx, dy), x / cell, x % cell, y};
    }
  return worst;
}

TEST(AssetsBulletsTest, EveryGlowFadesToNothingInsideItsCell) {
  for (int gun = 1; gun <= 9; ++gun) {
    const AssetFile& strip = asset_file(AssetUse::Bullet, gun);
    SCOPED_TRACE(strip.path);
    const int cell = strip.cell;
    const Alpha img = ReadAlpha(strip.path);
    ASSERT_EQ(img.width, cell * strip.cells);
    ASSERT_EQ(img.height, cell);
    Step rim;  // the most opaque border pixel of any cell
    for (int x = 0; x < img.width; ++x)
      for (int y = 0; y < img.height; ++y) {
        const int lx = x % cell;
        const bool border = lx == 0 || lx == cell - 1 || y == 0 || y == cell - 1;
        if (border && img.at(x, y) > rim.size) rim = {img.at(x, y), x / cell, lx, y};
      }
    EXPECT_EQ(rim.size, 0) << "cell " << rim.cell << " at (" << rim.x << ", " << rim.y << ")";
    // A glow's edge spreads over at least a twelfth of its cell: a few pixels
    // for the small shots, more for the big fireball.
    const int bound = 255 * 12 / cell;
    const Step worst = Steepest(img, cell);
    EXPECT_LE(worst.size, bound) << "cell " << worst.cell << " at (" << worst.x << ", " << worst.y
                                 << ")";
  }
}

}  // namespace
