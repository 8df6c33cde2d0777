// The world state: capacities and element types of every pool and table, and
// the allocation step that makes every element 0.
#include <type_traits>

#include "support/headless.h"

namespace {

template <typename T, size_t N>
constexpr size_t capacity(T (&)[N]) { return N; }

#define CASE(array, cap) {#array, capacity(array), cap}

struct Capacity {
  const char* name;
  size_t got, want;
};

TEST(WorldState, Capacities) {
  const Capacity cases[] = {
      // Ship pool.
      CASE(exist, 3000), CASE(shiptip, 3000), CASE(life, 3000), CASE(x, 3000), CASE(y, 3000),
      CASE(xsm, 3000), CASE(ysm, 3000), CASE(raz, 3000), CASE(rot, 3000), CASE(rotspeed, 3000),
      CASE(speed, 3000), CASE(perez, 3000), CASE(fraction, 3000), CASE(puska, 3000),
      CASE(dvig, 3000), CASE(base, 3000), CASE(propal, 3000), CASE(prozr, 3000),
      CASE(propalv, 3000), CASE(inbild, 3000), CASE(metkax, 3000), CASE(metkay, 3000),
      CASE(inter3, 3000), CASE(inter4, 3000), CASE(isp1, 3000), CASE(isp2, 3000),
      // Bullet pool.
      CASE(bulex, 400), CASE(bulx, 400), CASE(buly, 400), CASE(bulspeed, 400), CASE(bultip, 400),
      CASE(bultime, 400), CASE(bulkadr, 400), CASE(bulrazor, 400), CASE(bulpusk, 400),
      CASE(bulatach, 400),
      // Animation pool.
      CASE(animexist, 200), CASE(kadr, 200), CASE(konkadr, 200), CASE(animx, 200),
      CASE(animy, 200), CASE(animrot, 200), CASE(animnum, 200),
      // Effect pool.
      CASE(effect_line, 2000), CASE(effect_dvig_x, 2000), CASE(effect_dvig_y, 2000),
      CASE(effect_life, 2000), CASE(effect_start_life, 2000), CASE(effect_image, 2000),
      CASE(effect_size, 2000), CASE(effect_posy, 2000), CASE(effect_posx, 2000),
      CASE(effect_umen, 2000), CASE(effect_alpha_um, 2000), CASE(effect_blend, 2000),
      CASE(effect_vikid, 2000),
      // Spawn gates.
      CASE(goexist, 40), CASE(gox, 40), CASE(goy, 40), CASE(gokadr, 40), CASE(gobsegkadr, 40),
      CASE(goships, 40), CASE(gofrak, 40),
      // Tables.
      CASE(shipim, 60), CASE(shiprotspeed, 60), CASE(Shiplife, 60), CASE(botom, 3000),
      CASE(lstvolov, 3000), CASE(basetip, 3000), CASE(baseimage, 3000), CASE(dvigsp, 20),
      CASE(Bulletim, 40), CASE(bulletsound, 40), CASE(Bulletspeed, 40), CASE(Bulletusk, 40),
      CASE(Bullettime, 40), CASE(Bulletkill, 40), CASE(Bulletrnd, 40), CASE(bulletperez, 40),
      CASE(bulletanim, 40), CASE(bulletrand, 40), CASE(bulletskvoz, 40), CASE(animate, 40),
      CASE(animatekadrov, 40), CASE(animateraz, 40), CASE(t_fire, 100), CASE(downspace, 20),
      CASE(downspacex, 20), CASE(downspacey, 20), CASE(downspacedal, 20), CASE(radars, 20),
      CASE(pag, 100),
      // Other arrays.
      CASE(chanel, 100), CASE(ear, 100),
  };
  for (const Capacity& c : cases) EXPECT_EQ(c.got, c.want) << c.name;
}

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
