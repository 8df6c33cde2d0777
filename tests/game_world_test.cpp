// The world state: capacities and element types of every pool and table, and
// the allocation step that makes every element 0.
#include <type_traits>

#include "game/world_list.h"
#include "support/headless.h"

namespace {

// The capacity of every pool, table and ring, checked when this file is
// compiled.
#define CAPACITY(array, cap) static_assert(std::extent_v<decltype(array)> == (cap), #array);

// The capacities themselves.
static_assert(SHIP_SLOTS == 3000 && BULLET_SLOTS == 400 && ANIM_SLOTS == 200);
static_assert(EFFECT_SLOTS == 2000 && EFFECT_LAST == 1000 && GATE_SLOTS == 40);
static_assert(SHIP_TYPE_SLOTS == 60 && SHIP_TABLE_SLOTS == 3000 && ENGINE_SLOTS == 20);
static_assert(GUN_SLOTS == 40 && ANIM_TYPE_SLOTS == 40 && EFFECT_IMAGE_SLOTS == 100);
static_assert(LAYER_SLOTS == 20 && RADAR_SLOTS == 20 && BLIP_SLOTS == 100);
static_assert(CHANNEL_RING == 100);

// Every array of the world's list holds its pool's or table's capacity.
INT_ARRAYS(CAPACITY)
FLOAT_ARRAYS(CAPACITY)
CAPACITY(t_fire, EFFECT_IMAGE_SLOTS)

// Reals are single precision; handles, counters and whole-pixel positions int.
static_assert(std::is_same_v<decltype(+life[0]), float>);
static_assert(std::is_same_v<decltype(+bulkadr[0]), float>);
static_assert(std::is_same_v<decltype(+bulrazor[0]), float>);
static_assert(std::is_same_v<decltype(+kadr[0]), float>);
static_assert(std::is_same_v<decltype(+effect_line[0]), float>);
static_assert(std::is_same_v<decltype(+effect_blend[0]), float>);
static_assert(std::is_same_v<decltype(+effect_image[0]), int>);
static_assert(std::is_same_v<decltype(+animx[0]), int>);
static_assert(std::is_same_v<decltype(+gox[0]), int>);
static_assert(std::is_same_v<decltype(+globalx), float>);
static_assert(std::is_same_v<decltype(+ugas), float>);
static_assert(std::is_same_v<decltype(+control), int>);
static_assert(std::is_same_v<decltype(t_fire[0]), ImageObject&>);

TEST_F(HeadlessTest, AllocationClearsEveryPoolTableAndScalar) {
  LoadTables();
  exist[2999] = 1;
  rot[2999] = 90;
  bulex[399] = 1;
  animexist[199] = 1;
  effect_line[1999] = 1;
  goexist[39] = 1;
  chanel[99] = 7;
  ear[99] = 3;
  globalx = 5;
  ichanel = 42;
  numervid = 4;
  rotmraz = 1;
  allocate_world();
  EXPECT_EQ(exist[2999] + bulex[399] + animexist[199] + goexist[39] + chanel[99] + ear[99], 0);
  EXPECT_EQ(rot[2999] + effect_line[1999] + globalx, 0.0f);
  EXPECT_EQ(control + ichanel + numervid + rotmraz + GFXshop + press, 0);
  EXPECT_EQ(shipim[1] + Bulletim[9] + animatekadrov[7] + downspace[1] + pag[3], 0);
  EXPECT_EQ(dvigsp[1] + Bulletspeed[1] + downspacedal[1], 0.0f);
  EXPECT_EQ(t_fire[1], nullptr);
}

}  // namespace
