// assetgen: writes every picture and sound of the game into a folder.
//
//   assetgen OUTDIR [--sheet FILE] [--only TEXT]
//
// --sheet also writes the contact sheet (every picture as the game will see
// it, the strips laid out, and a mock battle and dock screen) for review.
// --only makes just the assets whose path contains TEXT (while iterating on art).
#include <algorithm>
#include <malloc.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <thread>

#include "catalog.h"
#include "contact_sheet.h"

namespace fs = std::filesystem;
using namespace assetgen;

namespace {

struct Options {
  std::string out, sheet, only;
};

bool parse(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if ((a == "--sheet" || a == "--only") && i + 1 < argc)
      (a == "--sheet" ? o.sheet : o.only) = argv[++i];
    else if (!a.empty() && a[0] != '-' && o.out.empty())
      o.out = a;
    else
      return false;
  }
  return !o.out.empty();
}

// Writes one asset; for the review sheet, also keeps the picture as the
// game's loader will see it.
bool make(const Asset& a, const std::string& out, Image* seen, std::string& error) {
  const std::string path = (fs::path(out) / a.path).string();
  if (a.sound) {
    Sound s = a.sound();
    return a.format == Format::Ogg ? write_ogg(path, s, 0.35f, error) : write_wav(path, s, error);
  }
  Image img = a.picture();
  bool keyed = a.format == Format::Bmp24 || a.format == Format::Jpeg;
  Pixels8 px = keyed ? to_keyed_pixels(img, a.keying, a.black_below) : to_pixels(img);
  bool ok = false;
  switch (a.format) {
    case Format::Bmp24: ok = write_bmp24(path, px, error); break;
    case Format::Bmp32: ok = write_bmp32(path, px, error); break;
    case Format::Jpeg: ok = write_jpeg(path, px, 90, error); break;
    case Format::Png: ok = write_png(path, px, 6, error); break;
    default: error = "not a picture format: " + a.path;
  }
  if (seen) *seen = as_loaded(px, keyed);
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  Options opt;
  if (!parse(argc, argv, opt)) {
    std::fprintf(stderr, "usage: assetgen OUTDIR [--sheet FILE] [--only TEXT]\n");
    return 2;
  }
  auto start = std::chrono::steady_clock::now();
  // Pictures and sound buffers are large and short-lived: keep freed memory in
  // the heap for the next one instead of returning it to the system, since
  // fresh pages cost far more than the drawing on them.
  mallopt(M_MMAP_THRESHOLD, 1 << 30);
  mallopt(M_TRIM_THRESHOLD, 1 << 30);
  std::vector<Asset> assets = catalog();
  if (!opt.only.empty())
    std::erase_if(assets,
                  [&](const Asset& a) { return a.path.find(opt.only) == std::string::npos; });
  for (const Asset& a : assets)
    fs::create_directories(fs::path(opt.out) / fs::path(a.path).parent_path());

  // Heaviest first, so the long ones overlap with all the small ones.
  std::vector<size_t> order(assets.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t x, size_t y) { return assets[x].cost > assets[y].cost; });

  std::vector<Image> seen(assets.size());
  std::vector<std::string> errors;
  std::mutex lock;
  std::atomic<size_t> next{0};
  auto worker = [&] {
    for (size_t k; (k = next++) < order.size();) {
      std::string error;
      Image* keep = opt.sheet.empty() ? nullptr : &seen[order[k]];
      if (!make(assets[order[k]], opt.out, keep, error)) {
        std::lock_guard<std::mutex> g(lock);
        errors.push_back(error);
      }
    }
  };
  unsigned n = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
  std::vector<std::thread> pool;
  for (unsigned i = 0; i < n; ++i) pool.emplace_back(worker);
  for (auto& t : pool) t.join();

  if (!opt.sheet.empty() && errors.empty()) {
    std::string error;
    if (!write_contact_sheet(opt.sheet, assets, seen, error)) errors.push_back(error);
  }
  for (const auto& e : errors) std::fprintf(stderr, "assetgen: %s\n", e.c_str());
  double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("assetgen: %zu files in %.2f s\n", assets.size(), secs);
  return errors.empty() ? 0 : 1;
}
