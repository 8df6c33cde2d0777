// The type tables and the loading of every picture and sound of the battle.
//
// Each table is written once here, at start-up, and only read afterwards.
// The files come from the asset table (asset_table.h). The loads run in a
// fixed order because handles are issued in load order: keep the order of
// the steps in perem as it is, and the table's rows in the same order.
#include "game/game.h"

namespace {

// Animation types 1 to 7: the draw scale. The frame count is the strip's
// cell count, so an animation never runs past the cells it has.
const int anim_scales[] = {1, 1, 1, 1, 1, 1, 8};

const float engine_speeds[] = {0.0009f, 0.0013f, 0.0015f, 0.0018f};  // levels 1 to 4

struct ShipRow {
  int base_kind;  // 0 unless the type is a base
  float rot_speed;
  float life_per_size;
  int barrels;
};

// Ship types 1 to 9.
const ShipRow ship_rows[] = {
    {0, 0.4f, 1.2f, 2},  // 1
    {0, 0.5f, 0.8f, 1},  // 2
    {0, 0.3f, 1.9f, 1},  // 3
    {0, 0.6f, 1.5f, 2},  // 4
    {0, 0.3f, 2.4f, 3},  // 5
    {0, 0.4f, 2.8f, 1},  // 6, a turret
    {0, 0.5f, 0.8f, 1},  // 7
    {1, 0.0f, 5.0f, 0},  // 8, the base
    {0, 0.8f, 3.2f, 2},  // 9, a turret
};

struct LayerRow {
  int layer;
  float divisor;
  float x, y;
};

// Loaded top layer first: the nearest planet, then the far one, then the stars.
const LayerRow layer_rows[] = {
    {3, 50, 35000, 24000},
    {2, 80, 68000, 47000},
    {1, 100, 6000, 4000},
};

struct GunRow {
  float speed;
  float accel;
  int time, kill, rnd, reload, anim, spread, piercing;
};

// Guns 1 to 9.
const GunRow gun_rows[] = {
    {8, -0.03f, 160, 8, 12, 29, 1, 3, 0},    // 1
    {7, 0.0f, 100, 1, 8, 7, 2, 6, 0},        // 2
    {16, -0.06f, 120, 4, 3, 6, 5, 4, 0},     // 3
    {24, -0.09f, 130, 12, 16, 38, 2, 2, 0},  // 4
    {11, -0.02f, 80, 3, 17, 16, 4, 7, 0},    // 5
    {20, 0.0f, 120, 14, 32, 72, 1, 2, 0},    // 6
    {12, 0.2f, 60, 8, 12, 12, 6, 2, 0},      // 7
    {21, 0.1f, 50, 4, 15, 34, 1, 2, 1},      // 8
    {3, 0.0f, 50, -30, 28, 5, 6, 2, 0},      // 9
};

void loadanimtypes() {
  for (int n = 1; n <= 7; n++) {
    const AssetFile& strip = asset_file(AssetUse::Animation, n);
    animate[n] = load_asset(strip);
    animatekadrov[n] = strip.cells;
    animateraz[n] = anim_scales[n - 1];
  }
}

void loadengines() {
  int level = 1;
  for (float s : engine_speeds) dvigsp[level++] = s;
}

void loadeffectimages() {
  for (int n = 1; n <= 4; n++)
    t_fire[n] = LoadImageObject(asset_file(AssetUse::Particle, n).path, -1);
}

void loadshiptypes() {
  int tip = 1;
  for (const ShipRow& row : ship_rows) {
    shipim[tip] = load_asset(asset_file(AssetUse::Ship, tip));
    if (has_asset(AssetUse::TurretBase, tip))
      botom[tip] = load_asset(asset_file(AssetUse::TurretBase, tip));
    if (row.base_kind) basetip[tip] = row.base_kind;
    shiprotspeed[tip] = row.rot_speed;
    Shiplife[tip] = row.life_per_size;
    lstvolov[tip] = row.barrels;
    tip++;
  }
}

void loadlayers() {
  for (const LayerRow& row : layer_rows) {
    downspace[row.layer] = load_asset(asset_file(AssetUse::FarLayer, row.layer));
    downspacedal[row.layer] = row.divisor;
    downspacex[row.layer] = row.x;
    downspacey[row.layer] = row.y;
  }
}

void loadblips() {
  for (int faction = 1; faction <= 3; faction++)
    pag[faction] = load_asset(asset_file(AssetUse::Blip, faction));
}

void loadguns() {
  int gun = 1;
  for (const GunRow& row : gun_rows) {
    Bulletim[gun] = load_asset(asset_file(AssetUse::Bullet, gun));
    bulletsound[gun] = load_asset(asset_file(AssetUse::ShotSound, gun));
    Bulletspeed[gun] = row.speed;
    Bulletusk[gun] = row.accel;
    Bullettime[gun] = row.time;
    Bulletkill[gun] = row.kill;
    Bulletrnd[gun] = row.rnd;
    bulletperez[gun] = row.reload;
    bulletanim[gun] = row.anim;
    bulletrand[gun] = row.spread;
    if (row.piercing) bulletskvoz[gun] = row.piercing;
    gun++;
  }
}

}  // namespace

int load_asset(const AssetFile& file) {
  switch (file.kind) {
    case AssetKind::Picture: return LoadImage(file.path, -1);
    case AssetKind::Strip: return LoadAnimImage(file.path, file.cell, file.cell, 0, file.cells, -1);
    case AssetKind::Sound: return LoadSound(file.path, file.loop);
  }
  return 0;
}

void loaddock() {
  int* const kept[] = {&GFXpan1, &GFXkesa, &GFXkor,  &GFXi, &GFXout,
                       &GFXprod, &GFXshop, &buttons, &press};
  int slot = 1;
  for (int* k : kept) *k = load_asset(asset_file(AssetUse::Dock, slot++));
}

int perem() {
  loadanimtypes();
  radars[1] = load_asset(asset_file(AssetUse::Radar, 1));
  baseimage[1] = load_asset(asset_file(AssetUse::BaseImage, 1));
  loadengines();
  loadeffectimages();
  loadshiptypes();
  loadlayers();
  loadblips();
  loadguns();
  // From the first frame on, the camera and the read-outs follow the player.
  control = 1;
  return 0;
}
