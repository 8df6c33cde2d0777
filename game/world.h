// The world state of the battle: every pool, table and global of the game,
// and the glossary of their short historic names.
//
// All of it is plain global arrays of fixed capacity, indexed by slot (pools)
// or by type number (tables). Nothing is allocated after start-up; an element
// is removed by clearing its in-use flag and every other field of its slot
// keeps its value until a later creation writes it. Every array and scalar
// below except t_fire is also named once in world_list.h.
//
// Units: world positions are pixels, x to the right and y downwards; a world
// point (wx, wy) is drawn at screen point (wx + globalx, wy + globaly). Angles
// are degrees, 0 up the screen and positive clockwise. Time is counted in
// frames (60 a second), so speeds are pixels per frame. A handle is an
// ObjectHandle of a loaded picture, sound or channel held in an int, 0 for
// none. A flag is 0 or 1.
#pragma once

#include "platform/platform.h"

// Capacities.
constexpr int SHIP_SLOTS = 3000;         // ship pool; processed: 1..2999
constexpr int BULLET_SLOTS = 400;        // bullet pool; processed: 0..399
constexpr int ANIM_SLOTS = 200;          // animation pool; processed: 1..199
constexpr int EFFECT_SLOTS = 2000;       // effect pool; processed: 1..EFFECT_LAST
constexpr int EFFECT_LAST = 1000;        // highest effect slot ever used
constexpr int GATE_SLOTS = 40;           // spawn-gate pool; processed: 1..39
constexpr int SHIP_TYPE_SLOTS = 60;      // shipim, shiprotspeed, Shiplife
constexpr int SHIP_TABLE_SLOTS = 3000;   // botom, lstvolov, basetip, baseimage
constexpr int ENGINE_SLOTS = 20;         // dvigsp
constexpr int GUN_SLOTS = 40;            // the bullet-type table
constexpr int ANIM_TYPE_SLOTS = 40;      // the animation-type table
constexpr int EFFECT_IMAGE_SLOTS = 100;  // t_fire
constexpr int LAYER_SLOTS = 20;          // the far background layers
constexpr int RADAR_SLOTS = 20;          // radars
constexpr int BLIP_SLOTS = 100;          // pag
constexpr int CHANNEL_RING = 100;        // chanel

// ---- Ship pool (slot 1 is the player's ship) ----
extern int exist[SHIP_SLOTS];    // in-use flag
extern int shiptip[SHIP_SLOTS];  // ship type 1..9, the row of the ship-type table
extern float life[SHIP_SLOTS];   // hit points; below 1 the ship explodes at its next update
extern float x[SHIP_SLOTS], y[SHIP_SLOTS];      // world position of the centre, pixels
extern float xsm[SHIP_SLOTS], ysm[SHIP_SLOTS];  // velocity, pixels per frame
// Size: the hull is drawn at scale raz/700 (700 = the picture's own size),
// a turret's plinth at raz/500; life at creation is raz * Shiplife.
extern float raz[SHIP_SLOTS];
extern float rot[SHIP_SLOTS];       // heading, degrees, kept within -180..180
extern float rotspeed[SHIP_SLOTS];  // turning speed, degrees per frame
// Thrust speed: added to the velocity along the heading every frame, so in
// pixels per frame per frame.
extern float speed[SHIP_SLOTS];
extern int perez[SHIP_SLOTS];     // reload counter: frames until the gun may fire, 0 = loaded
extern int fraction[SHIP_SLOTS];  // faction 1..3
extern int puska[SHIP_SLOTS];     // gun: bullet type 1..9, the row of the bullet-type table
extern int dvig[SHIP_SLOTS];      // engine level: 0 immobile (turret, base), 1..4 row of dvigsp
extern int base[SHIP_SLOTS];      // flag: a base, where ships of its faction dock
extern int propal[SHIP_SLOTS];    // docking state: 0 none, 1 docking (fading out), 2 leaving
// Drawing alpha of a mobile ship, 1 at creation: the docking fade takes it
// down to about -0.5 and the leaving fade back just above 1 (alpha is
// clamped to 0..1 when drawn).
extern float prozr[SHIP_SLOTS];
extern int propalv[SHIP_SLOTS];  // slot of the base docked at, 0 none
extern int inbild[SHIP_SLOTS];   // flag: docked; for slot 1 the dock screen replaces the world step
// Used only by the computer pilots, that is by every slot but 1.
extern int metkax[SHIP_SLOTS], metkay[SHIP_SLOTS];  // waypoint, world pixels
// Aiming mode: 0 at the target; 1 ahead of it by a lead set by the gun's
// speed, 2 by the bullet's flight time.
extern int inter3[SHIP_SLOTS];
extern int inter4[SHIP_SLOTS];  // waypoint mode: 0 may pick waypoints near immobile ships, 1 never
extern int isp1[SHIP_SLOTS];    // slot of the current target, 0 none
extern int isp2[SHIP_SLOTS];    // flag: flying to the waypoint

// ---- Bullet pool ----
extern int bulex[BULLET_SLOTS];                       // in-use flag
extern float bulx[BULLET_SLOTS], buly[BULLET_SLOTS];  // world position, pixels
extern float bulspeed[BULLET_SLOTS];  // speed, pixels per frame; changes by Bulletusk each frame
extern int bultip[BULLET_SLOTS];      // bullet type: the gun 1..9, the row of the bullet-type table
extern int bultime[BULLET_SLOTS];     // frames left; the bullet ends when it reaches exactly 0
extern float bulkadr[BULLET_SLOTS];   // cell counter, +0.2 a frame, truncated when drawn
extern float bulrazor[BULLET_SLOTS];  // flight direction, degrees, fixed for the bullet's life
extern int bulpusk[BULLET_SLOTS];     // slot of the ship that fired it, which it never hits
extern int bulatach[BULLET_SLOTS];    // damage per hit, hit points; negative heals

// ---- Animation pool ----
extern int animexist[ANIM_SLOTS];  // in-use flag
extern float kadr[ANIM_SLOTS];     // cell counter, +0.3 a frame, truncated when drawn
extern int konkadr[ANIM_SLOTS];    // cell count: it ends when kadr, truncated, reaches this
extern int animx[ANIM_SLOTS], animy[ANIM_SLOTS];  // world position of the centre, whole pixels
extern int animrot[ANIM_SLOTS];                   // rotation, whole degrees
extern int animnum[ANIM_SLOTS];  // animation type 1..7, the row of the animation-type table

// ---- Effect (particle) pool; slots above EFFECT_LAST stay unused ----
extern float effect_line[EFFECT_SLOTS];  // in-use flag held in a real: live only when exactly 1
extern float effect_dvig_x[EFFECT_SLOTS], effect_dvig_y[EFFECT_SLOTS];  // velocity, pixels/frame
extern float effect_life[EFFECT_SLOTS];                                 // frames of life left
extern float effect_start_life[EFFECT_SLOTS];  // frames of life at the start
extern int effect_image[EFFECT_SLOTS];         // picture: index into t_fire, 1..4
extern float effect_size[EFFECT_SLOTS];        // base draw scale
extern float effect_posy[EFFECT_SLOTS], effect_posx[EFFECT_SLOTS];  // world position, pixels
// Size mode, a whole number: 1 shrinks with the life left, -1 grows as it
// runs out, anything else keeps the base scale.
extern float effect_umen[EFFECT_SLOTS];
extern float effect_alpha_um[EFFECT_SLOTS];  // alpha factor: alpha = fraction of life left * this
extern float effect_blend[EFFECT_SLOTS];     // blend mode number for SetBlend, a whole number
extern int effect_vikid[EFFECT_SLOTS];       // ageless unless 0; 1 also fixes the draw scale at 0.4

// ---- Spawn-gate pool (a gate is never removed) ----
extern int goexist[GATE_SLOTS];               // in-use flag
extern int gox[GATE_SLOTS], goy[GATE_SLOTS];  // world position, pixels
extern int gokadr[GATE_SLOTS];                // frames since the gate was made or last fired
extern int gobsegkadr[GATE_SLOTS];  // period, frames: the gate fires when gokadr reaches it
extern int goships[GATE_SLOTS];     // ships made each time the gate fires
extern int gofrak[GATE_SLOTS];      // faction 1..3 of those ships

// ---- Type tables (filled once by perem, read-only afterwards; 0 where unfilled) ----
// Ship types, by shiptip 1..9.
extern int shipim[SHIP_TYPE_SLOTS];  // handle: the hull, or a turret's rotating top, nose up
// Turning unit, degrees per frame per frame: each frame of a turn command
// changes rotspeed by a sixth of it.
extern float shiprotspeed[SHIP_TYPE_SLOTS];
extern float Shiplife[SHIP_TYPE_SLOTS];  // hit points per unit of size raz
extern int botom[SHIP_TABLE_SLOTS];      // handle: a turret's plinth, drawn unturned; 0 none
// Barrels: 0 never fires, 1 the nose, 2 two at 30 degrees either side of
// the nose, 3 those two and the nose.
extern int lstvolov[SHIP_TABLE_SLOTS];
extern int basetip[SHIP_TABLE_SLOTS];  // base kind of the type: 1 for a base (type 8), else 0
// Base kinds.
extern int baseimage[SHIP_TABLE_SLOTS];  // handle: the dock screen's background, by basetip
// Engine levels, by dvig 0..4: the thrust step, added to speed in each frame
// of forward thrust and taken off in each of backward thrust; sideways thrust
// adds ten times it to the velocity. Level 0 holds 0.
extern float dvigsp[ENGINE_SLOTS];
// Guns (bullet types), by puska or bultip 1..9.
extern int Bulletim[GUN_SLOTS];       // handle: four cells shown in turn, bullet flying right
extern int bulletsound[GUN_SLOTS];    // handle: the shot sound
extern float Bulletspeed[GUN_SLOTS];  // starting speed, pixels per frame
extern float Bulletusk[GUN_SLOTS];    // speed change, pixels per frame each frame
extern int Bullettime[GUN_SLOTS];     // lifetime, frames
extern int Bulletkill[GUN_SLOTS];     // base damage, hit points
extern int Bulletrnd[GUN_SLOTS];      // damage: Bulletkill + Rnd(Bulletrnd), truncated
extern int bulletperez[GUN_SLOTS];    // reload time, frames
extern int bulletanim[GUN_SLOTS];     // animation type where the bullet ends or a piercer hits
extern int bulletrand[GUN_SLOTS];     // spread, whole degrees: within half of it either way
extern int bulletskvoz[GUN_SLOTS];    // flag: piercing, a hit does not end the bullet
// Animation types, by animnum 1..7.
extern int animate[ANIM_TYPE_SLOTS];        // handle: the strip of cells
extern int animatekadrov[ANIM_TYPE_SLOTS];  // cell count
extern int animateraz[ANIM_TYPE_SLOTS];     // draw scale, a whole number
// Particle pictures by effect_image (1 exhaust, 2..4 debris), kept as image
// objects rather than handles.
extern ImageObject t_fire[EFFECT_IMAGE_SLOTS];
// Far background layers 1..3, drawn in that order at
// ((downspacex + globalx) / downspacedal, (downspacey + globaly) / downspacedal).
extern int downspace[LAYER_SLOTS];       // handle: the layer's picture
extern float downspacex[LAYER_SLOTS];    // position before the divisor, pixels
extern float downspacey[LAYER_SLOTS];    // likewise y
extern float downspacedal[LAYER_SLOTS];  // distance divisor: larger moves slower, looks farther
// Radar.
extern int radars[RADAR_SLOTS];  // handle: the radar's background picture, index 1 only
extern int pag[BLIP_SLOTS];      // handle: the radar blip, by faction 1..3

// ---- Other arrays ----
extern int chanel[CHANNEL_RING];  // the shot-sound ring: channels of the last 100 shot sounds
extern int ear[100];              // scratch: makeship's candidates for a random choice, at 1..3

// ---- Global scalars ----
extern int control;             // slot of the followed ship; 0 for none
extern float globalx, globaly;  // camera offset, pixels: 512 - x[control], 384 - y[control]
// The player's signed angle to the pointer, degrees: +-180 with the nose on
// it, 0 with the nose straight away; the player's brakes look at it.
extern int good;
extern float ugas;    // barrel offset of the bullet being made, degrees: +30, -30 or 0
extern int ichanel;   // next index of the shot-sound ring, 0..99
extern int numervid;  // dock-screen button 1..5 hovered last, never cleared; 0 before any
// Handles of the dock-screen pictures.
extern int GFXpan1;  // the panel behind the buttons
extern int GFXkesa;  // every button's background
extern int GFXkor;   // icon of button 1
extern int GFXi;     // icon of button 2
extern int GFXout;   // icon of button 5, which leaves the base
extern int GFXprod;  // icon of button 3
extern int GFXshop;  // icon of button 4
extern int buttons;  // handle: the sound of coming onto a button
extern int press;    // handle: the sound of a click

// ---- The command set of the ship being updated ----
// Cleared for each ship by the ship update, filled by its control step.
extern int rotate;   // turn: +1 clockwise, -1 anticlockwise, 0 none
extern int move;     // thrust: +1 forward, -1 backward, 0 none
extern int drag;     // sideways thrust: +1 to the right of the heading, -1 to the left
extern int fire;     // flag: fire when the gun is loaded
extern int sest;     // flag: ask to dock
extern int hardraz;  // flag: turn faster only while |rotspeed| is below 1.2
extern int rotmraz;  // flag: drop this frame's turn and halve rotspeed

// The allocation step: every element of every array above becomes 0.
// Run once at start-up; tests run it to start from a clean world.
void allocate_world();
