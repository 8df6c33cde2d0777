#include "platform/atlas.h"

#include <algorithm>
#include <vector>

#include "platform/display.h"

namespace platform {

namespace {

// Shared textures are this many pixels square, or less where the renderer
// allows less. Cells wider or taller than kLargestShared get their own.
constexpr int kPageSide = 2048;
constexpr int kLargestShared = 640;
constexpr int kBorder = 1;  // bilinear filtering reaches one pixel past an edge

// A row of cells of about the same height, filled from the left.
struct Shelf {
  int top, height, used;
};

// A texture and the cells on it. A cell's own texture is a page of its size
// with no border.
struct Page {
  TextureId texture = 0;
  TextureId mask = 0;  // made when some cell on the page is first wanted masked
  int width = 0, height = 0;
  int border = 0;
  bool filtered = false;
  bool shared = false;
  int bottom = 0;  // the first row below every shelf
  std::vector<Shelf> shelves;
};

std::vector<Page> pages;
uint64_t pages_generation = 0;
bool sharing = true;
std::vector<uint32_t> scratch;  // one bordered cell on its way to a texture

uint32_t Thresholded(uint32_t argb) { return (argb >> 24) < 128 ? 0 : (argb | 0xFF000000u); }

// Textures of an older renderer went with it.
void ForgetOldPages() {
  if (pages_generation == RendererGeneration()) return;
  pages.clear();
  pages_generation = RendererGeneration();
}

TextureId MakeTexture(int width, int height, bool filtered) {
  return CurrentRenderer()->CreateTexture(width, height, filtered);
}

int SharedSide() { return std::min(kPageSide, CurrentRenderer()->MaxTextureSide()); }

// Room for a w by h block on the page: the lowest fitting shelf, else a new
// one. False when the page is full.
bool FindRoom(Page& page, int w, int h, int& left, int& top) {
  Shelf* best = nullptr;
  for (Shelf& s : page.shelves)
    if (s.height >= h && s.used + w <= page.width && (!best || s.height < best->height)) best = &s;
  if (!best) {
    if (page.bottom + h > page.height || w > page.width) return false;
    page.shelves.push_back({page.bottom, h, 0});
    page.bottom += h;
    best = &page.shelves.back();
  }
  left = best->used;
  top = best->top;
  best->used += w;
  return true;
}

// The page and place for a cell of the image; nullptr if no texture can be had.
Page* Room(const Image& image, int& left, int& top) {
  const bool shared = sharing && image.width <= kLargestShared && image.height <= kLargestShared;
  const int w = image.width + (shared ? 2 * kBorder : 0);
  const int h = image.height + (shared ? 2 * kBorder : 0);
  left = top = 0;
  if (shared)
    for (Page& p : pages)
      if (p.shared && p.filtered == image.filtered && FindRoom(p, w, h, left, top)) return &p;
  Page page;
  page.width = shared ? std::max(SharedSide(), w) : w;
  page.height = shared ? std::max(SharedSide(), h) : h;
  page.texture = MakeTexture(page.width, page.height, image.filtered);
  if (!page.texture) return nullptr;
  page.border = shared ? kBorder : 0;
  page.filtered = image.filtered;
  page.shared = shared;
  pages.push_back(std::move(page));
  FindRoom(pages.back(), w, h, left, top);
  return &pages.back();
}

// Writes the cell, bordered by copies of its edge pixels, with its top-left
// pixel at (left, top) of the texture.
void Upload(TextureId texture, const Image& image, const Image::Cell& cell, int border, bool mask) {
  const int w = image.width, h = image.height;
  const int bw = w + 2 * border, bh = h + 2 * border;
  scratch.resize(size_t(bw) * bh);
  for (int y = 0; y < bh; ++y) {
    const uint32_t* row = &cell.argb[size_t(std::clamp(y - border, 0, h - 1)) * w];
    uint32_t* out = &scratch[size_t(y) * bw];
    for (int x = 0; x < bw; ++x) {
      const uint32_t p = row[std::clamp(x - border, 0, w - 1)];
      out[x] = mask ? Thresholded(p) : p;
    }
  }
  CurrentRenderer()->UpdateTexture(texture, {cell.left - border, cell.top - border, bw, bh},
                                   scratch.data());
}

Page* PageOf(TextureId texture) {
  for (Page& p : pages)
    if (p.texture == texture) return &p;
  return nullptr;
}

}  // namespace

void SetSharedTextures(bool on) { sharing = on; }

void PlaceCells(Image& image) {
  ForgetOldPages();
  for (Image::Cell& cell : image.cells) {
    cell.texture = cell.mask = 0;
    cell.generation = RendererGeneration();
    if (image.width <= 0 || image.height <= 0) continue;
    int left, top;
    Page* page = Room(image, left, top);
    if (!page) continue;
    cell.texture = page->texture;
    cell.left = left + page->border;
    cell.top = top + page->border;
    Upload(page->texture, image, cell, page->border, false);
  }
}

void PlaceMasks(Image& image) {
  for (Image::Cell& cell : image.cells) {
    Page* page = PageOf(cell.texture);
    if (!page || cell.mask) continue;
    if (!page->mask) page->mask = MakeTexture(page->width, page->height, page->filtered);
    if (!page->mask) continue;
    cell.mask = page->mask;
    Upload(page->mask, image, cell, page->border, true);
  }
}

}  // namespace platform
