// The procedures of the battle, by area. Each takes and returns plain
// integers and reals and works on the world state of world.h. A world frame
// is a frame in which ship 1 is not docked; it runs worldstep.
#pragma once

#include "game/asset_table.h"
#include "game/world.h"

// Main routine: start-up, title screen and loading (main.cpp).
int voidgate_main();  // the whole program; returns the exit status
// Frame loop (frame.cpp).
void frameloop(int space, int space2, int pric);    // battle frames until Escape
void battleframe(int space, int space2, int pric);  // one frame of the battle
void camera();            // the camera on the followed ship, at the start of a frame
void worldstep();         // spawn gates, ships, bullets, particles, animations, radar
void down();              // far background layers, every frame before the star fields
int serchlife(int srar);  // lowest live ship with an engine from srar on, else 0

// Type tables and asset loading (tables.cpp).
int load_asset(const AssetFile& file);  // the file's handle, 0 when it cannot be read
void loaddock();                        // the dock-screen pictures and button sounds
// Once at start-up after loaddock: loads the battle's pictures and sounds,
// fills every type table and follows ship 1 (control = 1); returns 0.
int perem();

// Animations and particles (anims.cpp, effects.cpp).
// Starts an animation of type anim centred on world point (xaa, yaa), turned
// rot degrees; lost when the pool is full. Returns 0.
int makeanim(int xaa, int yaa, int rot, int anim);
int anexist();  // lowest free animation slot 1..199, else 0
void animdo();  // advances and draws the animations; each world frame, after effectsdo
// Starts a particle at world point (x, y) with the fields of the same names
// (effect_*); lost when slots 1..EFFECT_LAST are all live. Returns 0.
int make_effect(int x, int y, float dvigx, float dvigy, float size, int life, int image, int umen,
                int alphaum, int vikid, int blend);
void effectsdo();  // ages, moves and draws the particles; each world frame, after bulldo

// Ship creation and the initial world (ships.cpp), spawn gates (gates.cpp).
// Fills ship slot num (0: the lowest free one) with a ship of type tip (0:
// drawn by faction), size raza, at (xpos, ypos), of faction fractin, with
// gun pushka (0 or less: drawn by faction), pilot level level and engine
// level oborud; at start-up and whenever a gate fires.
void makeship(int num, int tip, int raza, int xpos, int ypos, int fractin, int pushka, int level,
              int oborud);
int shipsserch();  // lowest free ship slot 1..2999, else 0
void makeworld();  // the initial world: eleven ships and three gates, once at start-up
// A spawn gate at (gx, gy) that sends out shipsov ships of faction frak
// every kadrov world frames.
void makego(int gx, int gy, int kadrov, int shipsov, int frak);
int serchgo();  // lowest free gate slot 1..39, else 0
void godo();    // counts every gate's frames and fires the due ones; first in worldstep

// Bullets (bullets.cpp).
// One bullet of gun tip from barrel stvol (1 and 2 the sides, 3 the nose) of
// the ship in slot streli, which stands at (bx, by) with heading bugiol;
// called by the ship update when a ship fires.
void shoot(int tip, float bx, float by, float bugiol, int stvol, int streli);
void bulldo();  // moves, draws and hit-tests the bullets; each world frame, after shipsdo

// Ship update (shipsdo.cpp) and ship control (control.cpp).
// The ship update: every live ship dies, docks, fires, moves, turns, smokes
// and is drawn; each world frame, after godo.
void shipsdo();
void shipcontrol(int ships);  // fills the command set of one live ship; slot 1 from the input
int wrapvalue(float value);   // folds an angle into -180..180 by steps of 359, truncated
// For a ship at (x2, y2) with heading imugol: with vich 0 the turn command
// (-1, 0, +1) toward point (xt, yt), otherwise the signed angle it comes
// from, +-180 with the nose on the point.
int ugol(float xt, float yt, float x2, float y2, float imugol, int vich);

// Radar (radar.cpp).
void radardo();  // the radar and a blip per nearby ship; last in worldstep
void megabox(int x, int y, int x2, int y2);    // a filled black box framed in red
void masterbox(int x, int y, int x2, int y2);  // a red frame; leaves the colour white

// Dock screen (dock.cpp).
void bilddo();  // the dock screen, in place of worldstep while ship 1 is docked
// Draws dock-screen button numeroni with picture imag1 centred on (xrr, yrr),
// xraz and yraz its half sizes, with its hover and click sounds; 1 when clicked.
int button(int xrr, int yrr, int xraz, int yraz, int imag1, int numeroni);
