#include "catalog.h"

#include <filesystem>

#include "art.h"

namespace assetgen {
namespace {

bool named(const AssetFile& f, const char* ending) { return std::string(f.path).ends_with(ending); }

Asset base(const AssetFile& f, Format format, float cost) {
  Asset a{f.path, format, f.use, {}, {}};
  if (f.kind == AssetKind::Strip) a.cell_w = a.cell_h = f.cell;
  a.cost = cost;
  return a;
}

// A picture with an alpha channel: a PNG or a 32-bit BMP, as the name says.
Asset with_alpha(const AssetFile& f, std::function<Image()> make, float cost = 1) {
  Asset a = base(f, named(f, ".png") ? Format::Png : Format::Bmp32, cost);
  a.picture = std::move(make);
  return a;
}

// A picture without one, whose black the game's loader cuts out: a JPEG or
// a 24-bit BMP.
Asset keyed(const AssetFile& f, Keying k, int black_below, std::function<Image()> make,
            float cost = 1) {
  Asset a = base(f, named(f, ".jpg") ? Format::Jpeg : Format::Bmp24, cost);
  a.picture = std::move(make);
  a.keying = k;
  a.black_below = black_below;
  return a;
}

Asset sound(const AssetFile& f, std::function<Sound()> make, float cost = 1) {
  Asset a = base(f, named(f, ".ogg") ? Format::Ogg : Format::Wav, cost);
  a.sound = std::move(make);
  return a;
}

// Slots 1 and 2 are the panel and the button background, 3 to 7 the button
// icons, each drawn by the name of its file, and 8 and 9 the button sounds.
Asset dock_file(const AssetFile& f) {
  switch (f.slot) {
    case 1: return with_alpha(f, dock_panel, 2);
    case 2: return with_alpha(f, button_back);
    case 8: return sound(f, hover_blip);
    case 9: return sound(f, press_click);
  }
  const std::string icon = std::filesystem::path(f.path).stem();
  return with_alpha(f, [icon] { return button_icon(icon.c_str()); });
}

Asset ship_file(const AssetFile& f) {
  const int t = f.slot;
  if (t == 8) return with_alpha(f, station_picture, 14);
  // A ship type with a plinth is a turret, and its picture is the rotating top.
  if (has_asset(AssetUse::TurretBase, t))
    return with_alpha(
        f, [t] { return turret_top(t); }, 3);
  return with_alpha(
      f, [t] { return ship_picture(t); }, 5);
}

Asset make_file(const AssetFile& f) {
  const int n = f.slot;
  switch (f.use) {
    case AssetUse::Title: return keyed(f, Keying::Opaque, 6, title_picture, 6);
    case AssetUse::Music: return sound(f, music_loop, 40);
    case AssetUse::Dock: return dock_file(f);
    case AssetUse::Animation:
      return keyed(
          f, Keying::Light, 3, [n] { return explosion_strip(n); }, n == 3 || n == 7 ? 6 : 2);
    case AssetUse::Radar: return keyed(f, Keying::Opaque, 1, radar_picture);
    case AssetUse::BaseImage: return keyed(f, Keying::Opaque, 8, dock_interior, 8);
    case AssetUse::Particle:
      if (n == 1) return keyed(f, Keying::Light, 3, exhaust_puff);
      return with_alpha(f, [n] { return debris_piece(n - 1); });
    case AssetUse::Ship: return ship_file(f);
    case AssetUse::TurretBase:
      return with_alpha(
          f, [n] { return turret_plinth(n); }, 4);
    case AssetUse::FarLayer:
      if (n == 1) return keyed(f, Keying::Light, 0, deep_field, 20);
      return with_alpha(
          f, [n] { return planet(n); }, n == 2 ? 5 : 4);
    case AssetUse::Blip: return with_alpha(f, [n] { return blip(n); });
    case AssetUse::Bullet: return with_alpha(f, [n] { return bullet_strip(n); });
    case AssetUse::ShotSound: return sound(f, [n] { return shot_sound(n); });
    case AssetUse::StarLayer:
      return keyed(
          f, Keying::Light, 90, [n] { return star_layer(n); }, n == 1 ? 2 : 3);
    case AssetUse::Cursor: return with_alpha(f, cursor_picture);
  }
  return base(f, Format::Bmp32, 0);
}

}  // namespace

std::vector<Asset> catalog() {
  std::vector<Asset> c;
  for (const AssetFile& f : asset_files()) c.push_back(make_file(f));
  return c;
}

}  // namespace assetgen
