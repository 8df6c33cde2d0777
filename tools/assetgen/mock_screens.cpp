/*
 * Composes still 1024x768 frames of the battle, dock, title and gate screens from generated
 * pictures looked up by path, with the positions, scales, rotations, alphas and blends listed
 * here. Screen owns the canvas and wraps sprite drawing, tiling, strip cells and text. The free
 * helpers each draw one kind of thing through it, shifting world coordinates by the fixed camera
 * offset. Each mock function builds a fresh Screen and draws back to front, so later calls cover
 * earlier ones. A path missing from the map makes std::map::at throw; has_everything reports
 * whether every non-sound asset path is present.
 */
#include "mock_screens.h"

#include <array>
#include <cmath>

#include "game/asset_table.h"
#include "sheet_font.h"

namespace assetgen {
namespace {

// The camera of the first battle frame: the player's ship at (-200, 300).
constexpr float kCamX = 712, kCamY = 84;

using U = AssetUse;

// The picture that the game keeps in a slot.
std::string file(AssetUse use, int slot = 1) { return asset_file(use, slot).path; }

// Keeps a reference to the caller's picture map, so the map must outlive the Screen.
class Screen {
 public:
  explicit Screen(const Pictures& p) : pics_(p), img_(1024, 768) { img_.fill({0, 0, 0, 1}); }

  const Image& pic(const std::string& name) const { return *pics_.at(name); }
  // One cell of a strip laid out in a single row.
  Image frame(const std::string& name, int cw, int n) const {
    // Copies columns n*cw through n*cw+cw-1 at full height; with cw 32 and n 2 that is x 64 to 95.
    const Image& s = pic(name);
    Image c(cw, s.h);
    for (int y = 0; y < s.h; ++y)
      for (int x = 0; x < cw; ++x) c.at(x, y) = s.at(n * cw + x, y);
    return c;
  }
  void draw(const Image& i, float x, float y, float scale = 1, float rot = 0, float alpha = 1,
            Blend b = Blend::Over) {
    draw_sprite(img_, i, x, y, scale, rot, alpha, b);
  }
  void draw(const std::string& name, float x, float y, float scale = 1, float rot = 0,
            float alpha = 1, Blend b = Blend::Over) {
    draw(pic(name), x, y, scale, rot, alpha, b);
  }
  // A world point through the camera.
  void world(const std::string& name, float wx, float wy, float scale, float rot = 0) {
    // The camera offset puts the player's ship at world (-200, 300) on screen (512, 384), the
    // centre of the canvas.
    draw(name, wx + kCamX, wy + kCamY, scale, rot);
  }
  void tile(const std::string& name, float cx, float cy) {
    const Image& t = pic(name);
    // Centres a tile on (cx, cy) modulo the tile size; fmod keeps its input's sign, so a positive
    // remainder is moved back one tile. With a 256-wide tile and cx 89, x0 is -39 and copies land
    // at -39, 217, 473 and on.
    float x0 = std::fmod(cx - t.w * 0.5f, float(t.w));
    float y0 = std::fmod(cy - t.h * 0.5f, float(t.h));
    if (x0 > 0) x0 -= t.w;
    if (y0 > 0) y0 -= t.h;
    for (float y = y0; y < 768; y += t.h)
      for (float x = x0; x < 1024; x += t.w) paste(img_, t, int(x), int(y));
  }
  // Fills the whole rectangle spanned by the two points, so callers pass a horizontal or vertical
  // pair to get a one-pixel rule.
  void line(int x0, int y0, int x1, int y1, Rgb c) {
    for (int y = std::min(y0, y1); y <= std::max(y0, y1); ++y)
      for (int x = std::min(x0, x1); x <= std::max(x0, x1); ++x) img_.at(x, y) = premul(c, 1);
  }
  void text(const std::string& t, int x, int y, float alpha = 1) {
    draw_text(img_, t, x, y, {1, 1, 1}, alpha);
  }
  Image& img() { return img_; }

 private:
  const Pictures& pics_;
  Image img_;
};

// Cls, far layers and the two tiled star layers, as every frame begins.
void backdrop(Screen& s, float gx, float gy) {
  // Larger divisors make a layer move less with the camera; at gx 712 the first far layer sits at
  // x 67.12.
  s.draw(file(U::FarLayer, 1), (6000 + gx) / 100, (4000 + gy) / 100);
  s.draw(file(U::FarLayer, 2), (68000 + gx) / 80, (47000 + gy) / 80);
  s.draw(file(U::FarLayer, 3), (35000 + gx) / 50, (24000 + gy) / 50);
  s.tile(file(U::StarLayer, 1), gx / 8, gy / 8);
  s.tile(file(U::StarLayer, 2), gx / 3, gy / 3);
}

void ship(Screen& s, int type, float wx, float wy, float raz, float rot) {
  // The turret base goes under the hull, at raz/500 against the hull's raz/700.
  if (has_asset(U::TurretBase, type)) s.world(file(U::TurretBase, type), wx, wy, raz / 500);
  s.world(file(U::Ship, type), wx, wy, raz / 700, rot);
}

void bullet(Screen& s, int gun, float wx, float wy, float dir, int cell) {
  const AssetFile& strip = asset_file(U::Bullet, gun);
  s.draw(s.frame(strip.path, strip.cell, cell), wx + kCamX, wy + kCamY, 1, dir - 90);
}

void anim(Screen& s, int kind, float wx, float wy, int cell, float scale = 1, float rot = 0) {
  const AssetFile& strip = asset_file(U::Animation, kind);
  s.draw(s.frame(strip.path, strip.cell, cell), wx + kCamX, wy + kCamY, scale, rot, 1, Blend::Add);
}

void exhaust(Screen& s, float wx, float wy, float scale, float alpha) {
  s.draw(file(U::Particle, 1), wx + kCamX, wy + kCamY, scale, 0, alpha, Blend::Add);
}

void radar(Screen& s) {
  s.draw(file(U::Radar), 100, 100, 1, 0, 0.8f);
  // Darkens the inner box by compositing 80 percent black over what the radar picture left there.
  for (int y = 87; y <= 112; ++y)
    for (int x = 83; x <= 117; ++x)
      s.img().at(x, y) = over(premul({0, 0, 0}, 0.8f), s.img().at(x, y));
  Rgb red = rgb255(220, 0, 0);
  for (auto [x0, y0, x1, y1] :
       {std::array<int, 4>{83, 87, 117, 112}, std::array<int, 4>{30, 30, 170, 170}}) {
    s.line(x0, y0, x1, y0, red);
    s.line(x0, y1, x1, y1, red);
    s.line(x0, y0, x0, y1, red);
    s.line(x1, y0, x1, y1, red);
  }
  struct B {
    float wx, wy;
    int f;
  } blips[] = {{-200, 300, 1},  {0, 0, 1},     {150, 1250, 1}, {-100, 500, 1}, {100, -100, 3},
               {-100, -100, 2}, {0, -2000, 2}, {400, 100, 2},  {-700, 900, 3}, {-1450, -1400, 1}};
  // Blips sit at a thirtieth of world scale around the player's ship: (0, -2000) lands at (106,
  // 24), since int truncates -76.67 to -76.
  for (auto b : blips)
    s.draw(file(U::Blip, b.f), 100 + int((b.wx + 200) / 30), 100 + int((b.wy - 300) / 30), 0.4f);
}

// What the frame loop draws last: the cursor, then the read-outs.
void overlay(Screen& s, int mouse_x, int mouse_y, int speed) {
  s.draw(file(U::Cursor), float(mouse_x), float(mouse_y), 1, 0, 0.6f);
  s.text("Speed: " + std::to_string(speed), 5, 10);
  s.text("Life: 276", 5, 25);
}

}  // namespace

bool has_everything(const Pictures& pics) {
  // Only non-sound assets are checked; the first missing path ends the search.
  for (const AssetFile& f : asset_files())
    if (f.kind != AssetKind::Sound && !pics.count(f.path)) return false;
  return true;
}

Image mock_battle(const Pictures& pics) {
  Screen s(pics);
  backdrop(s, kCamX, kCamY);
  // Immobile ships first: the base at the origin and two turrets.
  ship(s, 8, 0, 0, 800, 0);
  ship(s, 6, 260, 420, 270, 40);
  ship(s, 9, 640, 90, 250, -120);
  // Mobile ships with their exhaust.
  struct M {
    int type;
    float x, y, rot;
  } ships[] = {{1, -200, 300, 15}, {7, -330, 180, -20}, {1, -380, 420, 30}, {2, 300, 220, -70},
               {4, 420, 380, -95}, {2, 250, 520, -110}, {3, -520, 30, 140}, {5, -360, -40, 160}};
  for (auto m : ships) {
    // Three puffs trail behind each ship at 36, 50 and 64 pixels, shrinking from scale 0.16 to
    // 0.08 and fading from alpha 0.75 to 0.25.
    float r = m.rot * float(M_PI) / 180;
    for (int k = 1; k <= 3; ++k)
      exhaust(s, m.x - std::sin(r) * (22 + 14 * k), m.y + std::cos(r) * (22 + 14 * k),
              0.2f * (1 - k * 0.2f), 1 - k * 0.25f);
    // The player's ship gets raz 230; the others get 230 plus ten times type modulo 3, so type 2
    // gets 250.
    ship(s, m.type, m.x, m.y, m.type == 1 && m.x == -200 ? 230 : 230 + 10 * (m.type % 3), m.rot);
  }
  // Bullets of every gun, then impacts and a ship dying.
  for (int g = 1; g <= 9; ++g) bullet(s, g, -140 + g * 40, 150 + (g % 3) * 30, 90 + g * 4, g % 4);
  bullet(s, 2, 200, 300, -80, 1);
  bullet(s, 7, 330, 260, -70, 2);
  bullet(s, 5, -440, 90, 130, 0);
  anim(s, 2, 160, 330, 2);
  anim(s, 1, -250, 240, 3);
  anim(s, 4, -300, 250, 1);
  anim(s, 6, 60, 400, 4);
  anim(s, 5, 90, 250, 2);
  anim(s, 3, 120, 480, 4, 1, 33);
  // Six particles on a circle of radius 40 around the dying ship, cycling through particles 2 to 4
  // and growing with d.
  for (int d = 0; d < 6; ++d)
    s.draw(file(U::Particle, 2 + d % 3), 120 + kCamX + 40 * std::cos(d * 1.1f),
           480 + kCamY + 40 * std::sin(d * 1.1f), 0.15f + 0.04f * d, 0, 1);
  radar(s);
  overlay(s, 760, 300, 196);
  return s.img();
}

Image mock_dock(const Pictures& pics) {
  Screen s(pics);
  backdrop(s, kCamX, kCamY);
  s.draw(file(U::BaseImage), 512, 384);
  s.draw(file(U::Dock, 1), 820, 660, 1.2f, 0, 0.8f);
  const int cx[5] = {971, 898, 818, 735, 648}, cy[5] = {627, 666, 694, 709, 716};
  // The icons of buttons 1 to 5 by their dock slots: kor, i, prod, shop, out.
  const int icons[5] = {3, 4, 6, 7, 5};
  // Backgrounds go under the icons; only the fifth button is drawn at full alpha.
  for (int b = 0; b < 5; ++b) s.draw(file(U::Dock, 2), cx[b], cy[b], 1, 0, b == 4 ? 1.0f : 0.5f);
  for (int b = 0; b < 5; ++b) s.draw(file(U::Dock, icons[b]), cx[b], cy[b]);
  s.text("650", 670, 716);
  s.text("716", 670, 736);
  overlay(s, 650, 716, 0);
  return s.img();
}

Image mock_title(const Pictures& pics) {
  Screen s(pics);
  s.draw(file(U::Title), 512, 384);
  s.text("  v - 0.10   ", 510, 450);
  s.text("press enter", 510, 465);
  return s.img();
}

Image mock_gate(const Pictures& pics) {
  Screen s(pics);
  backdrop(s, 512 + 3000, 384 - 500);
  for (int k = 0; k < 4; ++k) {
    const float px[4] = {-180, 120, 40, 230}, py[4] = {-120, -60, 160, 90};
    // Subtracting the camera and adding the canvas centre undoes the offset world() adds, so px
    // -180 lands at screen x 332.
    ship(s, k % 2 ? 4 : 2, px[k] - kCamX + 512, py[k] - kCamY + 384, 210, 180 + 25 * k);
  }
  // Cell 9 of animation 7, eight times larger, added at the canvas centre.
  s.draw(s.frame(file(U::Animation, 7), asset_file(U::Animation, 7).cell, 9), 512, 384, 8, 0, 1,
         Blend::Add);
  return s.img();
}

}  // namespace assetgen
