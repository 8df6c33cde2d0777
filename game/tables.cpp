// The type tables and the loading of every picture and sound of the battle.
//
// Each table is written once here, at start-up, and only read afterwards.
// The loads run in a fixed order because handles are issued in load order:
// keep the order of the rows and of the steps in perem as it is.
#include "game/game.h"

namespace {

struct AnimRow {
  const char* file;
  int cell;
  int cells;
  int scale;
};

// Animation types 1 to 7; every strip is cut into square cells.
const AnimRow animRows[] = {
    {"animate/exp1.bmp", 64, 8, 1},  {"animate/exp2.bmp", 64, 8, 1},
    {"animate/exp3.bmp", 160, 16, 1}, {"animate/exp4.bmp", 64, 8, 1},
    {"animate/exp5.bmp", 64, 6, 1},  {"animate/exp6.bmp", 64, 8, 1},
    {"animate/exp7.bmp", 64, 40, 8},
};

const float engineSpeeds[] = {0.0009f, 0.0013f, 0.0015f, 0.0018f};  // levels 1 to 4

const char* const effectFiles[] = {"turbins/1.bmp", "oblom/1.bmp", "oblom/2.bmp",
                                   "oblom/3.bmp"};

struct ShipRow {
  const char* file;
  const char* botomFile;  // turret plinth, or nullptr
  int baseKind;           // 0 unless the type is a base
  float rotSpeed;
  float lifePerSize;
  int barrels;
};

// Ship types 1 to 9.
const ShipRow shipRows[] = {
    {"objects/ship1.bmp", nullptr, 0, 0.4f, 1.2f, 2},
    {"objects/ship2.bmp", nullptr, 0, 0.5f, 0.8f, 1},
    {"objects/ship3.bmp", nullptr, 0, 0.3f, 1.9f, 1},
    {"objects/ship4.bmp", nullptr, 0, 0.6f, 1.5f, 2},
    {"objects/ship5.bmp", nullptr, 0, 0.3f, 2.4f, 3},
    {"objects/ship6push.bmp", "objects/ship6.bmp", 0, 0.4f, 2.8f, 1},
    {"objects/ship7.bmp", nullptr, 0, 0.5f, 0.8f, 1},
    {"objects/ship8.bmp", nullptr, 1, 0.0f, 5.0f, 0},
    {"objects/ship9push.bmp", "objects/ship9.bmp", 0, 0.8f, 3.2f, 2},
};

struct LayerRow {
  int layer;
  const char* file;
  float divisor;
  float x, y;
};

// Loaded top layer first: the nearest planet, then the far one, then the stars.
const LayerRow layerRows[] = {
    {3, "galaktik/planet1.png", 50, 35000, 24000},
    {2, "galaktik/planet2.png", 80, 68000, 47000},
    {1, "galaktik/stars.jpg", 100, 6000, 4000},
};

struct GunRow {
  const char* image;
  int cell;
  const char* sound;
  float speed;
  float accel;
  int time, kill, rnd, reload, anim, spread, piercing;
};

// Guns 1 to 9.
const GunRow gunRows[] = {
    {"bullets/1.bmp", 32, "sounds/8.wav", 8, -0.03f, 160, 8, 12, 29, 1, 3, 0},
    {"bullets/2.bmp", 64, "sounds/5.wav", 7, 0.0f, 100, 1, 8, 7, 2, 6, 0},
    {"bullets/3.bmp", 32, "sounds/3.wav", 16, -0.06f, 120, 4, 3, 6, 5, 4, 0},
    {"bullets/4.bmp", 32, "sounds/4.wav", 24, -0.09f, 130, 12, 16, 38, 2, 2, 0},
    {"bullets/5.bmp", 32, "sounds/7.wav", 11, -0.02f, 80, 3, 17, 16, 4, 7, 0},
    {"bullets/6.bmp", 32, "sounds/6.wav", 20, 0.0f, 120, 14, 32, 72, 1, 2, 0},
    {"bullets/7.bmp", 32, "sounds/9.wav", 12, 0.2f, 60, 8, 12, 12, 6, 2, 0},
    {"bullets/8.bmp", 32, "sounds/1.wav", 21, 0.1f, 50, 4, 15, 34, 1, 2, 1},
    {"bullets/9.bmp", 32, "sounds/2.wav", 3, 0.0f, 50, -30, 28, 5, 6, 2, 0},
};

constexpr int BULLET_CELLS = 4;

void loadanimtypes() {
  int n = 1;
  for (const AnimRow& row : animRows) {
    animate[n] = LoadAnimImage(row.file, row.cell, row.cell, 0, row.cells, -1);
    animatekadrov[n] = row.cells;
    animateraz[n] = row.scale;
    n++;
  }
}

void loadengines() {
  int level = 1;
  for (float s : engineSpeeds) dvigsp[level++] = s;
}

void loadeffectimages() {
  int n = 1;
  for (const char* file : effectFiles) t_fire[n++] = LoadImageObject(file, -1);
}

void loadshiptypes() {
  int tip = 1;
  for (const ShipRow& row : shipRows) {
    shipim[tip] = LoadImage(row.file, -1);
    if (row.botomFile) botom[tip] = LoadImage(row.botomFile, -1);
    if (row.baseKind) basetip[tip] = row.baseKind;
    shiprotspeed[tip] = row.rotSpeed;
    Shiplife[tip] = row.lifePerSize;
    lstvolov[tip] = row.barrels;
    tip++;
  }
}

void loadlayers() {
  for (const LayerRow& row : layerRows) {
    downspace[row.layer] = LoadImage(row.file, -1);
    downspacedal[row.layer] = row.divisor;
    downspacex[row.layer] = row.x;
    downspacey[row.layer] = row.y;
  }
}

void loadblips() {
  pag[1] = LoadImage("pag/1.bmp", -1);
  pag[2] = LoadImage("pag/2.bmp", -1);
  pag[3] = LoadImage("pag/3.bmp", -1);
}

void loadguns() {
  int gun = 1;
  for (const GunRow& row : gunRows) {
    Bulletim[gun] = LoadAnimImage(row.image, row.cell, row.cell, 0, BULLET_CELLS, -1);
    bulletsound[gun] = LoadSound(row.sound, 0);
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

void loaddock() {
  GFXpan1 = LoadImage("GFX/kontr.bmp", -1);
  GFXkesa = LoadImage("GFX/kesa.bmp", -1);
  GFXkor = LoadImage("GFX/kor.bmp", -1);
  GFXi = LoadImage("GFX/i.bmp", -1);
  GFXout = LoadImage("GFX/out.bmp", -1);
  GFXprod = LoadImage("GFX/prod.bmp", -1);
  GFXshop = LoadImage("GFX/shop.bmp", -1);
  buttons = LoadSound("sounds/button.wav", 0);
  press = LoadSound("sounds/buttonpress.wav", 0);
}

int perem() {
  loadanimtypes();
  radars[1] = LoadImage("radars/1.bmp", -1);
  baseimage[1] = LoadImage("GFX/base.jpg", -1);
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
