// Animations: one pass through the cells of an animation-type image at a
// fixed world position and rotation (explosions, the gate flash).
#include "game/game.h"

// The cell counter is single precision on purpose: its rounding decides how
// many frames each cell lasts (a six-cell animation runs 20 frames, not 21).
static constexpr float kCellStep = 0.3f;

int anexist() {
  for (int i = 1; i < ANIM_SLOTS; i++)
    if (animexist[i] == 0) return i;
  // A full pool hands out slot 0, which animdo never visits: the new
  // animation is silently dropped and the live ones carry on.
  return 0;
}

int makeanim(int xaa, int yaa, int rot, int anim) {
  int slot = anexist();
  animexist[slot] = 1;
  kadr[slot] = 0;
  konkadr[slot] = animatekadrov[anim];
  animnum[slot] = anim;
  animx[slot] = xaa;
  animy[slot] = yaa;
  animrot[slot] = rot;
  return 0;
}

static void draw_animation(int i) {
  SetBlend(LIGHTBLEND);
  SetAlpha(1);
  double s = animateraz[animnum[i]];
  SetScale(s, s);
  SetRotation(animrot[i]);
  DrawImage(animate[animnum[i]], animx[i] + globalx, animy[i] + globaly, static_cast<int>(kadr[i]));
}

void animdo() {
  for (int i = 1; i < ANIM_SLOTS; i++) {
    if (animexist[i] != 1) continue;
    draw_animation(i);
    kadr[i] += kCellStep;
    // The step is below 1, so the truncated counter meets every whole value
    // and this equality always ends the animation right after its last cell.
    if (static_cast<int>(kadr[i]) == konkadr[i]) animexist[i] = 0;
  }
  SetAlpha(1);
  SetRotation(0);
}
