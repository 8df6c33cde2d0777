// The makers of every picture and sound, by family.
#pragma once

#include "image.h"
#include "writers.h"

namespace assetgen {

// Faction colours, shared by hulls, bullets, blips and engine light.
struct Palette {
  Rgb paint, trim, dark, engine, glass, light;
};
const Palette& faction_palette(int faction);

// ships_*.cpp and station.cpp: nose up, centred.
Image ship_picture(int type);   // types 1 to 5, 7
Image turret_top(int type);     // 6, 9: the rotating part
Image turret_plinth(int type);  // 6, 9: the fixed base under it
Image station_picture();        // type 8

// effects.cpp: additive strips, cells side by side in one row.
Image explosion_strip(int kind);
// particles.cpp
Image exhaust_puff();
Image debris_piece(int n);  // 1 to 3
// bullets.cpp: four cells side by side, flying right.
Image bullet_strip(int gun);

// backgrounds.cpp and planets.cpp
Image deep_field();       // galaktik/stars.jpg
Image star_layer(int n);  // 1: far and dense, 2: near and sparse
Image planet(int layer);  // far background layer 2: the far giant, 3: the near moon

// ui.cpp, dock.cpp, title.cpp
Image radar_picture();
Image blip(int faction);
Image cursor_picture();
Image title_picture();
Image dock_interior();
Image dock_panel();
Image button_back();
Image button_icon(const char* name);  // "kor", "i", "prod", "shop", "out"

// sfx.cpp and music.cpp
Sound shot_sound(int gun);
Sound hover_blip();
Sound press_click();
Sound music_loop();

}  // namespace assetgen
