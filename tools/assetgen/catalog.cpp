#include "catalog.h"

#include "art.h"

namespace assetgen {
namespace {

Asset pic(std::string path, Format f, std::function<Image()> make, float cost = 1) {
  Asset a{std::move(path), f, std::move(make), {}};
  a.cost = cost;
  return a;
}

Asset keyed(std::string path, Format f, Keying k, int black_below, std::function<Image()> make, float cost = 1) {
  Asset a = pic(std::move(path), f, std::move(make), cost);
  a.keying = k;
  a.black_below = black_below;
  return a;
}

Asset strip(std::string path, Format f, int cell_w, int cell_h, std::function<Image()> make, float cost = 1) {
  Asset a = pic(std::move(path), f, std::move(make), cost);
  a.keying = Keying::Light;
  a.black_below = 3;
  a.cell_w = cell_w;
  a.cell_h = cell_h;
  return a;
}

Asset snd(std::string path, Format f, std::function<Sound()> make, float cost = 1) {
  Asset a{std::move(path), f, {}, std::move(make)};
  a.cost = cost;
  return a;
}

}  // namespace

std::vector<Asset> catalog() {
  std::vector<Asset> c;
  // The title and the music come first in the game; the rest follow in its load order.
  c.push_back(keyed("panels/dznak.jpg", Format::Jpeg, Keying::Opaque, 6, title_picture, 6));
  c.push_back(snd("music/Boy1.ogg", Format::Ogg, music_loop, 40));
  c.push_back(pic("GFX/kontr.bmp", Format::Bmp32, dock_panel, 2));
  c.push_back(pic("GFX/kesa.bmp", Format::Bmp32, button_back));
  for (const char* icon : {"kor", "i", "out", "prod", "shop"})
    c.push_back(pic(std::string("GFX/") + icon + ".bmp", Format::Bmp32, [icon] { return button_icon(icon); }));
  c.push_back(snd("sounds/button.wav", Format::Wav, hover_blip));
  c.push_back(snd("sounds/buttonpress.wav", Format::Wav, press_click));

  const int exp_cell[8] = {0, 64, 64, 160, 64, 64, 64, 64};
  for (int k = 1; k <= 7; ++k)
    c.push_back(strip("animate/exp" + std::to_string(k) + ".bmp", Format::Bmp24, exp_cell[k], exp_cell[k],
                      [k] { return explosion_strip(k); }, k == 3 || k == 7 ? 6 : 2));
  c.push_back(keyed("radars/1.bmp", Format::Bmp24, Keying::Opaque, 1, radar_picture));
  c.push_back(keyed("GFX/base.jpg", Format::Jpeg, Keying::Opaque, 8, dock_interior, 8));
  c.push_back(keyed("turbins/1.bmp", Format::Bmp24, Keying::Light, 3, exhaust_puff));
  for (int n = 1; n <= 3; ++n)
    c.push_back(pic("oblom/" + std::to_string(n) + ".bmp", Format::Bmp32, [n] { return debris_piece(n); }));

  for (int t : {1, 2, 3, 4, 5})
    c.push_back(pic("objects/ship" + std::to_string(t) + ".bmp", Format::Bmp32, [t] { return ship_picture(t); }, 5));
  c.push_back(pic("objects/ship6push.bmp", Format::Bmp32, [] { return turret_top(6); }, 3));
  c.push_back(pic("objects/ship6.bmp", Format::Bmp32, [] { return turret_plinth(6); }, 4));
  c.push_back(pic("objects/ship7.bmp", Format::Bmp32, [] { return ship_picture(7); }, 5));
  c.push_back(pic("objects/ship8.bmp", Format::Bmp32, station_picture, 14));
  c.push_back(pic("objects/ship9push.bmp", Format::Bmp32, [] { return turret_top(9); }, 3));
  c.push_back(pic("objects/ship9.bmp", Format::Bmp32, [] { return turret_plinth(9); }, 4));

  c.push_back(pic("galaktik/planet1.png", Format::Png, [] { return planet(1); }, 4));
  c.push_back(pic("galaktik/planet2.png", Format::Png, [] { return planet(2); }, 5));
  c.push_back(keyed("galaktik/stars.jpg", Format::Jpeg, Keying::Light, 0, deep_field, 20));
  for (int f = 1; f <= 3; ++f)
    c.push_back(pic("pag/" + std::to_string(f) + ".bmp", Format::Bmp32, [f] { return blip(f); }));

  const char* shot_file[10] = {"", "8", "5", "3", "4", "7", "6", "9", "1", "2"};
  for (int g = 1; g <= 9; ++g) {
    Asset b = pic("bullets/" + std::to_string(g) + ".bmp", Format::Bmp32, [g] { return bullet_strip(g); });
    b.cell_w = b.cell_h = g == 2 ? 64 : 32;
    c.push_back(b);
    c.push_back(snd(std::string("sounds/") + shot_file[g] + ".wav", Format::Wav, [g] { return shot_sound(g); }));
  }

  c.push_back(keyed("galaktik/starmap.bmp", Format::Bmp24, Keying::Light, 90, [] { return star_layer(1); }, 2));
  c.push_back(keyed("galaktik/starmap2.bmp", Format::Bmp24, Keying::Light, 90, [] { return star_layer(2); }, 3));
  c.push_back(pic("GFX/pric.bmp", Format::Bmp32, cursor_picture));
  return c;
}

}  // namespace assetgen
