// The world state: capacities and element types of every pool and table, and
// the allocation step that makes every element 0.
#include <type_traits>

#include "support/headless.h"

namespace {

// The capacity of every pool, table and ring, checked when this file is
// compiled.
#define CAPACITY(array, cap) static_assert(std::extent_v<decltype(array)> == (cap), #array);

// Ship pool.
CAPACITY(exist, 3000) CAPACITY(shiptip, 3000) CAPACITY(life, 3000) CAPACITY(x, 3000)
CAPACITY(y, 3000) CAPACITY(xsm, 3000) CAPACITY(ysm, 3000) CAPACITY(raz, 3000) CAPACITY(rot, 3000)
CAPACITY(rotspeed, 3000) CAPACITY(speed, 3000) CAPACITY(perez, 3000) CAPACITY(fraction, 3000)
CAPACITY(puska, 3000) CAPACITY(dvig, 3000) CAPACITY(base, 3000) CAPACITY(propal, 3000)
CAPACITY(prozr, 3000) CAPACITY(propalv, 3000) CAPACITY(inbild, 3000) CAPACITY(metkax, 3000)
CAPACITY(metkay, 3000) CAPACITY(inter3, 3000) CAPACITY(inter4, 3000) CAPACITY(isp1, 3000)
CAPACITY(isp2, 3000)
// Bullet pool.
CAPACITY(bulex, 400) CAPACITY(bulx, 400) CAPACITY(buly, 400) CAPACITY(bulspeed, 400)
CAPACITY(bultip, 400) CAPACITY(bultime, 400) CAPACITY(bulkadr, 400) CAPACITY(bulrazor, 400)
CAPACITY(bulpusk, 400) CAPACITY(bulatach, 400)
// Animation pool.
CAPACITY(animexist, 200) CAPACITY(kadr, 200) CAPACITY(konkadr, 200) CAPACITY(animx, 200)
CAPACITY(animy, 200) CAPACITY(animrot, 200) CAPACITY(animnum, 200)
// Effect pool.
CAPACITY(effect_line, 2000) CAPACITY(effect_dvig_x, 2000) CAPACITY(effect_dvig_y, 2000)
CAPACITY(effect_life, 2000) CAPACITY(effect_start_life, 2000) CAPACITY(effect_image, 2000)
CAPACITY(effect_size, 2000) CAPACITY(effect_posy, 2000) CAPACITY(effect_posx, 2000)
CAPACITY(effect_umen, 2000) CAPACITY(effect_alpha_um, 2000) CAPACITY(effect_blend, 2000)
CAPACITY(effect_vikid, 2000)
// Spawn gates.
CAPACITY(goexist, 40) CAPACITY(gox, 40) CAPACITY(goy, 40) CAPACITY(gokadr, 40)
CAPACITY(gobsegkadr, 40) CAPACITY(goships, 40) CAPACITY(gofrak, 40)
// Tables.
CAPACITY(shipim, 60) CAPACITY(shiprotspeed, 60) CAPACITY(Shiplife, 60) CAPACITY(botom, 3000)
CAPACITY(lstvolov, 3000) CAPACITY(basetip, 3000) CAPACITY(baseimage, 3000) CAPACITY(dvigsp, 20)
CAPACITY(Bulletim, 40) CAPACITY(bulletsound, 40) CAPACITY(Bulletspeed, 40)
CAPACITY(Bulletusk, 40) CAPACITY(Bullettime, 40) CAPACITY(Bulletkill, 40) CAPACITY(Bulletrnd, 40)
CAPACITY(bulletperez, 40) CAPACITY(bulletanim, 40) CAPACITY(bulletrand, 40)
CAPACITY(bulletskvoz, 40) CAPACITY(animate, 40) CAPACITY(animatekadrov, 40)
CAPACITY(animateraz, 40) CAPACITY(t_fire, 100) CAPACITY(downspace, 20) CAPACITY(downspacex, 20)
CAPACITY(downspacey, 20) CAPACITY(downspacedal, 20) CAPACITY(radars, 20) CAPACITY(pag, 100)
// Other arrays.
CAPACITY(chanel, 100) CAPACITY(ear, 100)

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
  loadTables();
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
