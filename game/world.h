// The world state of the battle: every pool, table and global of the game.
//
// All of it is plain global arrays of fixed capacity, indexed by slot (pools)
// or by type number (tables). Nothing is allocated after start-up; an element
// is removed by clearing its in-use flag and every other field of its slot
// keeps its value until a later creation writes it.
#pragma once

#include "platform/platform.h"

// Capacities.
constexpr int SHIP_SLOTS = 3000;     // processed: 1..2999
constexpr int BULLET_SLOTS = 400;    // processed: 0..399
constexpr int ANIM_SLOTS = 200;      // processed: 1..199
constexpr int EFFECT_SLOTS = 2000;   // processed: 1..1000
constexpr int EFFECT_LAST = 1000;
constexpr int GATE_SLOTS = 40;       // processed: 1..39
constexpr int SHIP_TYPE_SLOTS = 60;  // shipim, shiprotspeed, Shiplife
constexpr int SHIP_TABLE_SLOTS = 3000;  // botom, lstvolov, basetip, baseimage
constexpr int ENGINE_SLOTS = 20;
constexpr int GUN_SLOTS = 40;
constexpr int ANIM_TYPE_SLOTS = 40;
constexpr int EFFECT_IMAGE_SLOTS = 100;
constexpr int LAYER_SLOTS = 20;
constexpr int RADAR_SLOTS = 20;
constexpr int BLIP_SLOTS = 100;
constexpr int CHANNEL_RING = 100;

// ---- Ship pool ----
extern int exist[SHIP_SLOTS];
extern int shiptip[SHIP_SLOTS];
extern float life[SHIP_SLOTS];
extern float x[SHIP_SLOTS], y[SHIP_SLOTS];
extern float xsm[SHIP_SLOTS], ysm[SHIP_SLOTS];
extern float raz[SHIP_SLOTS];
extern float rot[SHIP_SLOTS];
extern float rotspeed[SHIP_SLOTS];
extern float speed[SHIP_SLOTS];
extern int perez[SHIP_SLOTS];
extern int fraction[SHIP_SLOTS];
extern int puska[SHIP_SLOTS];
extern int dvig[SHIP_SLOTS];
extern int base[SHIP_SLOTS];
extern int propal[SHIP_SLOTS];
extern float prozr[SHIP_SLOTS];
extern int propalv[SHIP_SLOTS];
extern int inbild[SHIP_SLOTS];
extern int metkax[SHIP_SLOTS], metkay[SHIP_SLOTS];
extern int inter3[SHIP_SLOTS];
extern int inter4[SHIP_SLOTS];
extern int isp1[SHIP_SLOTS];
extern int isp2[SHIP_SLOTS];

// ---- Bullet pool ----
extern int bulex[BULLET_SLOTS];
extern float bulx[BULLET_SLOTS], buly[BULLET_SLOTS];
extern float bulspeed[BULLET_SLOTS];
extern int bultip[BULLET_SLOTS];
extern int bultime[BULLET_SLOTS];
extern float bulkadr[BULLET_SLOTS];
extern float bulrazor[BULLET_SLOTS];
extern int bulpusk[BULLET_SLOTS];
extern int bulatach[BULLET_SLOTS];

// ---- Animation pool ----
extern int animexist[ANIM_SLOTS];
extern float kadr[ANIM_SLOTS];
extern int konkadr[ANIM_SLOTS];
extern int animx[ANIM_SLOTS], animy[ANIM_SLOTS];
extern int animrot[ANIM_SLOTS];
extern int animnum[ANIM_SLOTS];

// ---- Effect (particle) pool ----
extern float effect_line[EFFECT_SLOTS];
extern float effect_dvig_x[EFFECT_SLOTS], effect_dvig_y[EFFECT_SLOTS];
extern float effect_life[EFFECT_SLOTS];
extern float effect_start_life[EFFECT_SLOTS];
extern int effect_image[EFFECT_SLOTS];
extern float effect_size[EFFECT_SLOTS];
extern float effect_posy[EFFECT_SLOTS], effect_posx[EFFECT_SLOTS];
extern float effect_umen[EFFECT_SLOTS];
extern float effect_alpha_um[EFFECT_SLOTS];
extern float effect_blend[EFFECT_SLOTS];
extern int effect_vikid[EFFECT_SLOTS];

// ---- Spawn-gate pool ----
extern int goexist[GATE_SLOTS];
extern int gox[GATE_SLOTS], goy[GATE_SLOTS];
extern int gokadr[GATE_SLOTS];
extern int gobsegkadr[GATE_SLOTS];
extern int goships[GATE_SLOTS];
extern int gofrak[GATE_SLOTS];

// ---- Type tables (filled once by perem) ----
// Ship types.
extern int shipim[SHIP_TYPE_SLOTS];
extern float shiprotspeed[SHIP_TYPE_SLOTS];
extern float Shiplife[SHIP_TYPE_SLOTS];
extern int botom[SHIP_TABLE_SLOTS];
extern int lstvolov[SHIP_TABLE_SLOTS];
extern int basetip[SHIP_TABLE_SLOTS];
// Base kinds.
extern int baseimage[SHIP_TABLE_SLOTS];
// Engine levels.
extern float dvigsp[ENGINE_SLOTS];
// Guns (bullet types).
extern int Bulletim[GUN_SLOTS], bulletsound[GUN_SLOTS];
extern float Bulletspeed[GUN_SLOTS], Bulletusk[GUN_SLOTS];
extern int Bullettime[GUN_SLOTS], Bulletkill[GUN_SLOTS], Bulletrnd[GUN_SLOTS];
extern int bulletperez[GUN_SLOTS], bulletanim[GUN_SLOTS], bulletrand[GUN_SLOTS];
extern int bulletskvoz[GUN_SLOTS];
// Animation types.
extern int animate[ANIM_TYPE_SLOTS], animatekadrov[ANIM_TYPE_SLOTS], animateraz[ANIM_TYPE_SLOTS];
// Particle pictures, kept as image objects.
extern ImageObject t_fire[EFFECT_IMAGE_SLOTS];
// Far background layers.
extern int downspace[LAYER_SLOTS];
extern float downspacex[LAYER_SLOTS], downspacey[LAYER_SLOTS], downspacedal[LAYER_SLOTS];
// Radar picture and blips by faction.
extern int radars[RADAR_SLOTS];
extern int pag[BLIP_SLOTS];

// ---- Other arrays ----
extern int chanel[CHANNEL_RING];  // the shot-sound ring of channel handles
extern int ear[100];              // scratch candidates for a random choice

// ---- Global scalars ----
extern int control;               // slot of the followed ship; 0 for none
extern float globalx, globaly;    // camera offset
extern int good;                  // the player's signed angle to the pointer
extern float ugas;                // barrel offset of the bullet being spawned
extern int ichanel;               // next index of the shot-sound ring
extern int numervid;              // dock-screen button hovered last
extern int GFXpan1, GFXkesa, GFXkor, GFXi, GFXout, GFXprod, GFXshop;
extern int buttons, press;        // dock-screen button sounds

// ---- The command set of the ship being updated ----
extern int rotate, move, drag, fire, sest, hardraz, rotmraz;

// The allocation step: every element of every array above becomes 0.
// Run once at start-up; tests run it to start from a clean world.
void allocate_world();
