// The whole program with one damaged asset file: for every file the game
// reads, the file missing, empty, cut to half its length, replaced by noise,
// and noise behind the file's real signature. Each time the program must
// reach the battle and play 600 frames; the damaged file must give no
// picture or sound (handle 0) while every other file still loads.
//
// The damaged file is made from the generated asset in bin/, so the loaders
// meet the real format cut short or garbled. The other files are the small
// stand-ins of game_asset_folder.h: in a headless run nothing is drawn, so
// they do all that the real ones would, and a run takes milliseconds
// instead of the better part of a second spent decoding the real art.
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "game_asset_folder.h"
#include "game_script.h"
#include "support/headless.h"

namespace {

namespace fs = std::filesystem;
using game_script::BattleFlip;
using game_script::Script;

constexpr int kEnter = 2;  // Enter seen in title frame 2, so title frame 1 is drawn
constexpr int kBattleFrames = 600;

enum class Damage { Missing, Empty, Half, Noise, NoiseAfterSignature };

const char* Name(Damage d) {
  switch (d) {
    case Damage::Missing: return "Missing";
    case Damage::Empty: return "Empty";
    case Damage::Half: return "Half";
    case Damage::Noise: return "Noise";
    case Damage::NoiseAfterSignature: return "NoiseAfterSignature";
  }
  return "";
}

// Test output names the damage, not the enum's bytes.
void PrintTo(Damage d, std::ostream* os) { *os << Name(d); }

std::vector<std::string> AssetFiles() {
  std::vector<std::string> files;
  for (const AssetFile& f : asset_files()) files.push_back(f.path);
  return files;
}

// The generated assets lie beside the test program, in bin/.
fs::path ProgramFolder() { return fs::read_symlink("/proc/self/exe").parent_path(); }

std::vector<uint8_t> ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The same noise for the same file on every run.
std::vector<uint8_t> Noise(const std::string& path, size_t size) {
  std::seed_seq seed(path.begin(), path.end());
  std::mt19937 rng(seed);
  std::vector<uint8_t> bytes(size);
  for (uint8_t& b : bytes) b = static_cast<uint8_t>(rng());
  return bytes;
}

std::vector<uint8_t> Damaged(const std::string& path, const std::vector<uint8_t>& original,
                             Damage damage) {
  switch (damage) {
    case Damage::Missing:
    case Damage::Empty: return {};
    case Damage::Half: return {original.begin(), original.begin() + original.size() / 2};
    case Damage::Noise: return Noise(path, original.size());
    case Damage::NoiseAfterSignature: {
      // Past the signature the loaders meet nonsense sizes and offsets.
      std::vector<uint8_t> bytes = Noise(path, original.size());
      std::copy(original.begin(), original.begin() + std::min<size_t>(4, original.size()),
                bytes.begin());
      return bytes;
    }
  }
  return {};
}

// Whether the program holds something for each file after the run: the
// table slots for the files loaded into tables, and what the record shows
// for those that the main routine keeps to itself.
struct Observed {
  int titleDrawn = -1;    // handle of the title picture's first draw
  int musicPlaying = -1;  // channels playing during the first title frame
  int stars[2] = {-1, -1};
  int cursor = -1;
};

bool Holds(const AssetFile& f, const Observed& seen) {
  switch (f.use) {
    case AssetUse::Title: return seen.titleDrawn != 0;
    case AssetUse::Music: return seen.musicPlaying != 0;
    case AssetUse::StarLayer: return seen.stars[f.slot - 1] != 0;
    case AssetUse::Cursor: return seen.cursor != 0;
    default: return game_assets::KeptHandle(f) != 0;
  }
}

std::map<std::string, bool> Held(const Observed& seen) {
  std::map<std::string, bool> held;
  for (const AssetFile& f : asset_files()) held[f.path] = Holds(f, seen);
  return held;
}

// The title picture is the first picture of the record, the star layers
// are the first battle frame's tiles, and the cursor is its last picture
// before the read-outs.
void Inspect(Observed& seen, int firstBattleFlip) {
  int tiles = 0;
  int lastImage = -1;
  for (const pt::DrawCall& c : pt::RecordedCalls()) {
    if (c.flipCount == 0 && c.op == pt::DrawOp::Image && seen.titleDrawn < 0)
      seen.titleDrawn = c.handle;
    if (c.flipCount != firstBattleFlip) continue;
    if (c.op == pt::DrawOp::Tile && tiles < 2) seen.stars[tiles++] = c.handle;
    if (c.op == pt::DrawOp::Image) lastImage = c.handle;
    if (c.op == pt::DrawOp::Text && seen.cursor < 0) seen.cursor = lastImage;
  }
  pt::SetRecording(false);
}

// Enter in title frame 2, Escape after battle frame 600. Only the first
// title frame, the first battle frame and the last one are recorded.
int Play(Observed& seen) {
  const int firstBattleFlip = BattleFlip(kEnter, 1);
  const int lastBattleFlip = BattleFlip(kEnter, kBattleFrames);
  Script s;
  s.at(0, [&] { seen.musicPlaying = pt::PlayingChannels(); })
      .PressAt(kEnter - 2, KEY_RETURN)
      .at(firstBattleFlip, [&] { Inspect(seen, firstBattleFlip); })
      .at(lastBattleFlip - 1, [] { pt::SetRecording(true); })
      .PressAt(lastBattleFlip, KEY_ESCAPE);
  return s.run();
}

// Runs the program from a folder of stand-ins with `damaged` replaced by a
// damaged copy of the real file in bin/, or left out.
class BadAssetsTest : public HeadlessTest,
                      public ::testing::WithParamInterface<std::tuple<std::string, Damage>> {
 protected:
  void DamageFile(const std::string& file, Damage damage) {
    const fs::path original = bin_ / file;
    ASSERT_TRUE(fs::exists(original)) << original << ": build the assets first";
    if (damage == Damage::Missing) {
      folder_.remove(file);
      return;
    }
    const std::vector<uint8_t> bytes = Damaged(file, ReadBytes(original), damage);
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
  }

  const fs::path bin_ = ProgramFolder();
  game_assets::Folder folder_;  // works from the folder of stand-ins until the test ends
};

TEST_P(BadAssetsTest, ReachesTheBattleAndHoldsNothingForTheFile) {
  const auto& [file, damage] = GetParam();
  ASSERT_NO_FATAL_FAILURE(DamageFile(file, damage));
  Observed seen;
  ASSERT_EQ(Play(seen), 0);

  // Every battle frame ran, the last one to its read-outs.
  EXPECT_EQ(pt::FlipCount(), BattleFlip(kEnter, kBattleFrames) + 1);
  const std::vector<pt::DrawCall> texts = calls(pt::DrawOp::Text);
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].flipCount, BattleFlip(kEnter, kBattleFrames));
  EXPECT_EQ(texts[0].text.rfind("Speed: ", 0), 0u);

  const std::map<std::string, bool> held = Held(seen);
  ASSERT_EQ(held.size(), AssetFiles().size());
  for (const auto& [path, loaded] : held) {
    SCOPED_TRACE(path);
    // Noise behind a real signature may even decode; it only must not harm.
    if (path == file && damage == Damage::NoiseAfterSignature) continue;
    EXPECT_EQ(loaded, path != file);
  }
}

std::string CaseName(const ::testing::TestParamInfo<BadAssetsTest::ParamType>& info) {
  std::string name = std::get<0>(info.param) + "_" + Name(std::get<1>(info.param));
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(EveryFile, BadAssetsTest,
                         ::testing::Combine(::testing::ValuesIn(AssetFiles()),
                                            ::testing::Values(Damage::Missing, Damage::Empty,
                                                              Damage::Half, Damage::Noise,
                                                              Damage::NoiseAfterSignature)),
                         CaseName);

// The same run with every file whole, the stand-ins and the real assets:
// each file is held, so Holds looks in the right place for every file.
using WholeAssetsTest = HeadlessTest;

TEST_F(WholeAssetsTest, EveryFileIsHeld) {
  for (const bool real : {false, true}) {
    SCOPED_TRACE(real ? "real assets" : "stand-ins");
    reopen(pt::DisplayMode::Sink);
    game_assets::Folder folder;
    if (real) fs::current_path(ProgramFolder());
    Observed seen;
    ASSERT_EQ(Play(seen), 0);
    for (const auto& [path, loaded] : Held(seen)) EXPECT_TRUE(loaded) << path;
  }
}

}  // namespace
