// The frame loop of the battle: camera, background, the world step or the
// dock screen, cursor, the choice of the followed ship and the read-outs.
#include <string>

#include "game/game.h"

namespace {

// Tiled star fields: the far one scrolls at an eighth of the world's speed,
// the near one at a third.
void starlayers(int space, int space2) {
  SetScale(1, 1);
  TileImage(space, globalx / 8, globaly / 8, 0);
  TileImage(space2, globalx / 3, globaly / 3, 0);
}

void cursor(int pric) {
  SetBlend(ALPHABLEND);
  SetAlpha(0.6f);
  DrawImage(pric, MouseX(), MouseY(), 0);
  SetAlpha(1);
}

// The player's slot wins whenever it holds a ship; otherwise the followed
// ship is kept while it lives. The search starts at slot 0 on purpose: a
// ship written into slot 0 of a full pool can still be followed.
void followship() {
  if (control != 1 && exist[1] == 1) control = 1;
  if (exist[control] == 0) control = serchlife(0);
}

void readouts() {
  int c = control;
  double v = Sqr(double(xsm[c]) * xsm[c] + double(ysm[c]) * ysm[c]);
  DrawText("Speed: " + std::to_string(int(v * 33)), 5, 10);
  DrawText("Life: " + std::to_string(int(life[c])), 5, 25);
}

}  // namespace

void camera() {
  globalx = 512 - x[control];
  globaly = 384 - y[control];
}

void worldstep() {
  godo();
  shipsdo();
  bulldo();
  effectsdo();
  animdo();
  radardo();
}

void down() {
  for (int n = 1; n <= 3; n++) {
    float xini = (downspacex[n] + globalx) / downspacedal[n];
    float yini = (downspacey[n] + globaly) / downspacedal[n];
    DrawImage(downspace[n], xini, yini, 0);
  }
}

int serchlife(int srar) {
  for (int s = srar; s <= SHIP_SLOTS - 1; s++)
    if (exist[s] == 1 && dvig[s] > 0) return s;
  return 0;
}

void battleframe(int space, int space2, int pric) {
  Cls();
  camera();
  down();
  starlayers(space, space2);
  // While the player's ship is docked the whole world stands still.
  if (inbild[1] == 0)
    worldstep();
  else
    bilddo();
  cursor(pric);
  followship();
  readouts();
  Flip(-1);
}

void frameloop(int space, int space2, int pric) {
  while (KeyHit(KEY_ESCAPE) == 0) battleframe(space, space2, pric);
}
