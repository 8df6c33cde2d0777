// The procedures of the battle, by area. Each takes and returns plain
// integers and reals and works on the world state of world.h.
#pragma once

#include "game/asset_table.h"
#include "game/world.h"

// Main routine: start-up, title screen and loading (main.cpp).
int voidgate_main();     // the whole program; returns the exit status
// Frame loop (frame.cpp).
void frameloop(int space, int space2, int pric);    // battle frames until Escape
void battleframe(int space, int space2, int pric);  // one frame of the battle
void camera();           // the camera on the followed ship, at the start of a frame
void worldstep();        // spawn gates, ships, bullets, particles, animations, radar
void down();             // far background layers
int serchlife(int srar); // lowest live ship with an engine from srar on, else 0

// Type tables and asset loading (tables.cpp).
int load_asset(const AssetFile& file);  // the file's handle, 0 when it cannot be read
void loaddock();         // the dock-screen pictures and button sounds
int perem();

// Animations and particles (anims.cpp, effects.cpp).
int makeanim(int xaa, int yaa, int rot, int anim);
int anexist();
void animdo();
int make_effect(int x, int y, float dvigx, float dvigy, float size, int life, int image,
                int umen, int alphaum, int vikid, int blend);
void effectsdo();

// Ship creation and the initial world (ships.cpp), spawn gates (gates.cpp).
void makeship(int num, int tip, int raza, int xpos, int ypos, int fractin, int pushka,
              int level, int oborud);
int shipsserch();
void makeworld();
void makego(int gx, int gy, int kadrov, int shipsov, int frak);
int serchgo();
void godo();

// Bullets (bullets.cpp).
void shoot(int tip, float bx, float by, float bugiol, int stvol, int streli);
void bulldo();

// Ship update (shipsdo.cpp) and ship control (control.cpp).
void shipsdo();
void shipcontrol(int ships);  // the control step for one live ship
int wrapvalue(float value);
int ugol(float xt, float yt, float x2, float y2, float imugol, int vich);

// Radar (radar.cpp).
void radardo();
void megabox(int x, int y, int x2, int y2);
void masterbox(int x, int y, int x2, int y2);

// Dock screen (dock.cpp).
void bilddo();
int button(int xrr, int yrr, int xraz, int yraz, int imag1, int numeroni);
