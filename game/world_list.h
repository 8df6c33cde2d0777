// Every array and global scalar of the world, each named once, as X-macro
// lists: A(name, capacity) for an array, A(name) for a scalar. world.cpp
// defines and clears the world from them, and whatever else must touch every
// field (the world test, the benchmarks' snapshot) expands them too, so a
// field added here cannot be forgotten there. The effect image table t_fire
// holds image objects, not numbers, and is not listed.
#pragma once

#include "game/world.h"

// clang-format off
#define INT_ARRAYS(A)                                                              \
  A(exist, SHIP_SLOTS) A(shiptip, SHIP_SLOTS) A(perez, SHIP_SLOTS)                 \
  A(fraction, SHIP_SLOTS) A(puska, SHIP_SLOTS) A(dvig, SHIP_SLOTS)                 \
  A(base, SHIP_SLOTS) A(propal, SHIP_SLOTS) A(propalv, SHIP_SLOTS)                 \
  A(inbild, SHIP_SLOTS) A(metkax, SHIP_SLOTS) A(metkay, SHIP_SLOTS)                \
  A(inter3, SHIP_SLOTS) A(inter4, SHIP_SLOTS) A(isp1, SHIP_SLOTS)                  \
  A(isp2, SHIP_SLOTS)                                                              \
  A(bulex, BULLET_SLOTS) A(bultip, BULLET_SLOTS) A(bultime, BULLET_SLOTS)          \
  A(bulpusk, BULLET_SLOTS) A(bulatach, BULLET_SLOTS)                               \
  A(animexist, ANIM_SLOTS) A(konkadr, ANIM_SLOTS) A(animx, ANIM_SLOTS)             \
  A(animy, ANIM_SLOTS) A(animrot, ANIM_SLOTS) A(animnum, ANIM_SLOTS)               \
  A(effect_image, EFFECT_SLOTS) A(effect_vikid, EFFECT_SLOTS)                      \
  A(goexist, GATE_SLOTS) A(gox, GATE_SLOTS) A(goy, GATE_SLOTS)                     \
  A(gokadr, GATE_SLOTS) A(gobsegkadr, GATE_SLOTS) A(goships, GATE_SLOTS)           \
  A(gofrak, GATE_SLOTS)                                                            \
  A(shipim, SHIP_TYPE_SLOTS) A(botom, SHIP_TABLE_SLOTS)                            \
  A(lstvolov, SHIP_TABLE_SLOTS) A(basetip, SHIP_TABLE_SLOTS)                       \
  A(baseimage, SHIP_TABLE_SLOTS)                                                   \
  A(Bulletim, GUN_SLOTS) A(bulletsound, GUN_SLOTS) A(Bullettime, GUN_SLOTS)        \
  A(Bulletkill, GUN_SLOTS) A(Bulletrnd, GUN_SLOTS) A(bulletperez, GUN_SLOTS)       \
  A(bulletanim, GUN_SLOTS) A(bulletrand, GUN_SLOTS) A(bulletskvoz, GUN_SLOTS)      \
  A(animate, ANIM_TYPE_SLOTS) A(animatekadrov, ANIM_TYPE_SLOTS)                    \
  A(animateraz, ANIM_TYPE_SLOTS)                                                   \
  A(downspace, LAYER_SLOTS) A(radars, RADAR_SLOTS) A(pag, BLIP_SLOTS)              \
  A(chanel, CHANNEL_RING) A(ear, 100)

// Entries have the same A(name, capacity) shape as INT_ARRAYS, and the list carries no element
// type: the macro that expands it decides the type, so moving an entry between the integer and
// float lists changes its type everywhere the lists are expanded. Arrays sized by the same
// constant, such as the SHIP_SLOTS ones here and in INT_ARRAYS, all have the same length, so an
// index valid for one is valid for the others.
#define FLOAT_ARRAYS(A)                                                            \
  A(life, SHIP_SLOTS) A(x, SHIP_SLOTS) A(y, SHIP_SLOTS) A(xsm, SHIP_SLOTS)         \
  A(ysm, SHIP_SLOTS) A(raz, SHIP_SLOTS) A(rot, SHIP_SLOTS)                         \
  A(rotspeed, SHIP_SLOTS) A(speed, SHIP_SLOTS) A(prozr, SHIP_SLOTS)                \
  A(bulx, BULLET_SLOTS) A(buly, BULLET_SLOTS) A(bulspeed, BULLET_SLOTS)            \
  A(bulkadr, BULLET_SLOTS) A(bulrazor, BULLET_SLOTS)                               \
  A(kadr, ANIM_SLOTS)                                                              \
  A(effect_line, EFFECT_SLOTS) A(effect_dvig_x, EFFECT_SLOTS)                      \
  A(effect_dvig_y, EFFECT_SLOTS) A(effect_life, EFFECT_SLOTS)                      \
  A(effect_start_life, EFFECT_SLOTS) A(effect_size, EFFECT_SLOTS)                  \
  A(effect_posy, EFFECT_SLOTS) A(effect_posx, EFFECT_SLOTS)                        \
  A(effect_umen, EFFECT_SLOTS) A(effect_alpha_um, EFFECT_SLOTS)                    \
  A(effect_blend, EFFECT_SLOTS)                                                    \
  A(shiprotspeed, SHIP_TYPE_SLOTS) A(Shiplife, SHIP_TYPE_SLOTS)                    \
  A(dvigsp, ENGINE_SLOTS) A(Bulletspeed, GUN_SLOTS) A(Bulletusk, GUN_SLOTS)        \
  A(downspacex, LAYER_SLOTS) A(downspacey, LAYER_SLOTS)                            \
  A(downspacedal, LAYER_SLOTS)

// Scalar entries pass A a single argument, so a two-parameter macro written for the array lists
// cannot expand this list or FLOAT_SCALARS. Each caller supplies a one-parameter form for the
// scalars. Entries follow one another with nothing between them, so each expansion of A must be a
// complete declaration or statement by itself, for example one ending in a semicolon.
#define INT_SCALARS(A)                                                             \
  A(control) A(good) A(ichanel) A(numervid) A(GFXpan1) A(GFXkesa) A(GFXkor)        \
  A(GFXi) A(GFXout) A(GFXprod) A(GFXshop) A(buttons) A(press)                      \
  A(rotate) A(move) A(drag) A(fire) A(sest) A(hardraz) A(rotmraz)

#define FLOAT_SCALARS(A) A(globalx) A(globaly) A(ugas)
// clang-format on
