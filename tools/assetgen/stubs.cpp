/*
 * Every picture function returns box(): one opaque blue-grey fill, with only its size set by the
 * argument. The sounds are silent buffers or a plain sine.
 */
#include <cmath>
#include "art.h"
#include "ships.h"
namespace assetgen {
static Image box(int w, int h) { Image i(w, h); i.fill(premul({0.5f, 0.6f, 0.7f}, 1)); return i; }
// Cell size c times frame count n. k = 3 gives 160 × 16 = 2560×160, k = 5 gives 384×64, k = 7
// gives 2560×64, and any other k gives 512×64.
Image explosion_strip(int k) { int c = k == 3 ? 160 : 64; int n = k == 3 ? 16 : k == 5 ? 6 : k == 7 ? 40 : 8; return box(c * n, c); }
Image exhaust_puff() { return box(96, 96); }
Image debris_piece(int) { return box(96, 96); }
// g = 2 gives four 64-pixel cells (256×64); any other g gives 128×32.
Image bullet_strip(int g) { int c = g == 2 ? 64 : 32; return box(c * 4, c); }
Image deep_field() { return box(2200, 1700); }
Image star_layer(int n) { return box(512 * n, 512 * n); }
Image planet(int) { return box(300, 300); }
Image radar_picture() { return box(140, 140); }
Image blip(int) { return box(20, 20); }
Image cursor_picture() { return box(40, 40); }
Image title_picture() { return box(1024, 768); }
Image dock_interior() { return box(1024, 768); }
Image dock_panel() { return box(360, 160); }
Image button_back() { return box(42, 42); }
Image button_icon(const char*) { return box(32, 32); }
// 4410 zero samples make 0.1 s of mono silence at Sound's default 44100 rate.
Sound shot_sound(int) { Sound s; s.samples.assign(4410, 0.0f); return s; }
Sound hover_blip() { return shot_sound(0); }
Sound press_click() { return shot_sound(0); }
// Interleaved stereo: 44100 × 2 × 64 samples is 64 s. The index i counts both channels, so each
// frame advances 0.02 rad, about 140 Hz, at amplitude 0.3.
Sound music_loop() { Sound s; s.channels = 2; s.samples.assign(44100 * 2 * 64, 0.0f); for (size_t i = 0; i < s.samples.size(); ++i) s.samples[i] = 0.3f * float(std::sin(i * 0.01)); return s; }
}
