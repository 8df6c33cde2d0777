/*
 * Builds two review PNGs from the generated pictures. write_contact_sheet maps each picture's path
 * to its image, then runs lay_out twice through a Shelf: first with no sheet, only to measure the
 * height, then onto a grey sheet of exactly that height. lay_out places still pictures first, then
 * strips cut into cells, then the star layers tiled 2x2. Both passes must get the same inputs, or
 * the measured height will not fit the drawn layout. write_mocks then composes four mock screens
 * into contact_mocks.png in the same folder.
 */
#include "contact_sheet.h"

#include <algorithm>
#include <cmath>

#include "mock_screens.h"
#include "sheet_font.h"

namespace assetgen {
namespace {

constexpr int kSheetWidth = 2600;
constexpr int kGap = 14;
const Rgb kGrey = rgb255(128, 128, 128);
const Rgb kLabel = rgb255(255, 255, 255);

// Lays pictures left to right in rows, each with its name above it. Without
// a sheet it only measures, so the sheet can be made exactly tall enough.
class Shelf {
 public:
  explicit Shelf(Image* sheet) : sheet_(sheet) {}

  void place(const Image& img, const std::string& label, float zoom = 1) {
    int w = int(img.w * zoom), h = int(img.h * zoom);
    // Wraps only when the picture would cross the right margin and the row already holds
    // something, so a picture wider than the sheet sits alone on a fresh row instead of wrapping
    // forever.
    if (x_ + w > kSheetWidth - kGap && x_ > kGap) newline();
    if (sheet_) {
      draw_text(*sheet_, label, x_, y_, kLabel);
      if (zoom == 1)
        paste(*sheet_, img, x_, y_ + 18);
      else
        draw_sprite(*sheet_, img, x_ + w * 0.5f, y_ + 18 + h * 0.5f, zoom, 0, 1, Blend::Over);
    }
    // Advances by the wider of the picture and its label, at 8 pixels per character; the 18 pixels
    // above each picture are the label band.
    x_ += std::max(w, int(label.size()) * 8) + kGap;
    row_h_ = std::max(row_h_, h + 18);
  }
  void newline() {
    // An empty row is never closed, so back-to-back newline calls leave no blank gaps.
    if (row_h_ == 0) return;
    y_ += row_h_ + kGap;
    x_ = kGap;
    row_h_ = 0;
  }
  int bottom() const { return y_ + row_h_ + kGap; }

 private:
  Image* sheet_;
  int x_ = kGap, y_ = kGap, row_h_ = 0;
};

// One cell of a strip, cut the way the loader cuts them (row by row).
Image cell(const Image& strip, int cw, int ch, int n) {
  Image out(cw, ch);
  // With a 256-wide strip and 64-wide cells, per_row is 4, so cell 5 starts at (64, 64); the max
  // keeps a strip narrower than one cell from dividing by zero.
  int per_row = std::max(1, strip.w / cw);
  int ox = (n % per_row) * cw, oy = (n / per_row) * ch;
  for (int y = 0; y < ch; ++y)
    for (int x = 0; x < cw; ++x)
      if (strip.inside(ox + x, oy + y)) out.at(x, y) = strip.at(ox + x, oy + y);
  return out;
}

// Strips are drawn additively or over the battle; a black backing shows them as played.
void place_strip(Shelf& shelf, const Image& strip, int cw, int ch, const std::string& label,
                 bool on_black, float zoom) {
  // A 2560 by 64 strip cut into 64-pixel cells gives 40 cells.
  int cells = std::max(1, strip.w / cw) * std::max(1, strip.h / ch);
  shelf.newline();
  for (int n = 0; n < cells; ++n) {
    Image c = cell(strip, cw, ch, n);
    if (on_black) {
      Image back(cw, ch);
      back.fill({0, 0, 0, 1});
      paste(back, c, 0, 0, Blend::Add);
      c = back;
    }
    shelf.place(c, n == 0 ? label : std::to_string(n), zoom);
  }
}

}  // namespace

Image as_loaded(const Pixels8& px, bool black_is_clear) {
  Image img(px.w, px.h);
  for (size_t i = 0; i < img.px.size(); ++i) {
    const uint8_t* p = &px.rgba[i * 4];
    float a = p[3] / 255.0f;
    // Only a pixel whose three colour bytes are all exactly zero is cleared; near-black keeps its
    // alpha.
    if (black_is_clear && p[0] == 0 && p[1] == 0 && p[2] == 0) a = 0;
    img.px[i] = premul({p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f}, a);
  }
  return img;
}

namespace {

void lay_out(Shelf& shelf, const std::vector<Asset>& assets, const std::vector<Image>& seen,
             Pictures& pics) {
  for (size_t i = 0; i < assets.size(); ++i) {
    const Asset& a = assets[i];
    if (!a.picture || a.cell_w > 0) continue;
    const Image& img = seen[i];
    // Pictures wider than 1500 are shown at a quarter, those from 700 up at half, and those up to
    // 48 wide at three times; a zoom of 0.5 labels as " x0.5", cut from "0.500000".
    float zoom = img.w > 1500 ? 0.25f : img.w >= 700 ? 0.5f : img.w <= 48 ? 3.0f : 1.0f;
    shelf.place(img, a.path + (zoom != 1 ? " x" + std::to_string(zoom).substr(0, 3) : ""), zoom);
  }
  for (size_t i = 0; i < assets.size(); ++i) {
    const Asset& a = assets[i];
    if (!a.picture || a.cell_w == 0) continue;
    // Explosion strips are played additively, so they go on black; cells 32 wide or smaller are
    // doubled.
    bool additive = a.use == AssetUse::Animation;
    place_strip(shelf, seen[i], a.cell_w, a.cell_h, a.path, additive, a.cell_w <= 32 ? 2.0f : 1.0f);
  }
  // The tiled layers twice over in each direction, so a seam would show.
  for (int n : {1, 2}) {
    const std::string layer = asset_file(AssetUse::StarLayer, n).path;
    if (!pics.count(layer)) continue;
    const Image& t = *pics[layer];
    Image tiled(t.w * 2, t.h * 2);
    tiled.fill({0, 0, 0, 1});
    for (int j = 0; j < 2; ++j)
      for (int i = 0; i < 2; ++i) paste(tiled, t, i * t.w, j * t.h);
    shelf.newline();
    shelf.place(tiled, layer + " tiled 2x2", 0.5f);
  }
}

bool write_mocks(const std::string& path, Pictures& pics, std::string& error) {
  // Without every picture the mocks need, nothing is written and this still reports success.
  if (!has_everything(pics)) return true;
  const int cell_w = 1024 + kGap, cell_h = 768 + 18 + kGap;
  Image sheet(kGap + 2 * cell_w, kGap + 2 * cell_h);
  sheet.fill(premul(kGrey, 1));
  struct Mock {
    Image img;
    const char* label;
  } mocks[4] = {{mock_battle(pics), "mock battle (in-game scales and blends)"},
                {mock_dock(pics), "mock dock screen"},
                {mock_title(pics), "mock title screen"},
                {mock_gate(pics), "mock gate flash (exp7 at scale 8)"}};
  for (int i = 0; i < 4; ++i) {
    int x = kGap + (i % 2) * cell_w, y = kGap + (i / 2) * cell_h;
    draw_text(sheet, mocks[i].label, x, y, kLabel);
    paste(sheet, mocks[i].img, x, y + 18);
  }
  return write_png(path, to_pixels(sheet), 1, error);
}

}  // namespace

bool write_contact_sheet(const std::string& path, const std::vector<Asset>& assets,
                         const std::vector<Image>& seen, std::string& error) {
  Pictures pics;
  for (size_t i = 0; i < assets.size(); ++i)
    if (assets[i].picture) pics[assets[i].path] = &seen[i];
  Shelf measure(nullptr);
  lay_out(measure, assets, seen, pics);
  Image sheet(kSheetWidth, measure.bottom());
  sheet.fill(premul(kGrey, 1));
  Shelf shelf(&sheet);
  lay_out(shelf, assets, seen, pics);
  if (!write_png(path, to_pixels(sheet), 1, error)) return false;
  // When the path has no slash, find_last_of gives npos, npos + 1 wraps to 0, and the mocks land
  // in the current folder.
  std::string mocks = path.substr(0, path.find_last_of('/') + 1) + "contact_mocks.png";
  return write_mocks(mocks, pics, error);
}

}  // namespace assetgen
