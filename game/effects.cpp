// Particles: engine exhaust and debris, each one picture that drifts with a
// damped velocity while it shrinks or grows and fades with its remaining life.
#include <cmath>

#include "game/fastpaths.h"
#include "game/game.h"

static constexpr float kDamping = 0.98f;

// Within one ship update particles are created and never freed, so every
// slot below the last one taken stays live: the search may start after it
// and still find the lowest free slot. Outside an update, or in a new one,
// it starts at slot 1.
static unsigned hint_update = 0;
static int first_maybe_free = 1;

static int free_effect_slot() {
  const bool hinted = in_ship_update();
  int from = 1;
  if (hinted && hint_update == ship_update_number()) from = first_maybe_free;
  int slot = 0;
  for (int i = from; i <= EFFECT_LAST; i++) {
    if (effect_line[i] != 1) {
      slot = i;
      break;
    }
  }
  if (hinted) {
    hint_update = ship_update_number();
    first_maybe_free = slot == 0 ? EFFECT_LAST + 1 : slot + 1;
  }
  return slot;
}

int make_effect(int x, int y, float dvigx, float dvigy, float size, int life, int image, int umen,
                int alphaum, int vikid, int blend) {
  const int slot = free_effect_slot();
  // With slots 1 to 1000 all live the particle is simply lost.
  if (slot == 0) return 0;
  effect_line[slot] = 1;
  effect_posx[slot] = static_cast<float>(x);
  effect_posy[slot] = static_cast<float>(y);
  effect_dvig_x[slot] = dvigx;
  effect_dvig_y[slot] = dvigy;
  effect_size[slot] = size;
  effect_life[slot] = static_cast<float>(life);
  effect_start_life[slot] = static_cast<float>(life);
  effect_image[slot] = image;
  effect_umen[slot] = static_cast<float>(umen);
  effect_alpha_um[slot] = static_cast<float>(alphaum);
  effect_vikid[slot] = vikid;
  effect_blend[slot] = static_cast<float>(blend);
  return 0;
}

// The size mode, alpha factor, blend and ageless flag stay behind in a freed
// slot; make_effect writes every field anew anyway.
static void free_particle(int i) {
  effect_line[i] = 0;
  effect_posx[i] = 0;
  effect_posy[i] = 0;
  effect_dvig_x[i] = 0;
  effect_dvig_y[i] = 0;
  effect_size[i] = 0;
  effect_life[i] = 0;
  effect_start_life[i] = 0;
  effect_image[i] = 0;
}

// Each call replaces the one before, so the later rules win.
static void set_particle_scale(int i, float razmer) {
  if (effect_umen[i] == 1) {
    float s = effect_size[i] * razmer * 4;
    SetScale(s, s);
  } else {
    SetScale(effect_size[i], effect_size[i]);
  }
  if (effect_umen[i] == -1) {
    float s = effect_size[i] / razmer / 2;
    SetScale(s, s);
  }
  if (effect_vikid[i] == 1) SetScale(0.4f, 0.4f);
}

// Culled against the followed ship where it stands now, although the frame
// is drawn through the camera offset taken at the start of the frame.
static bool on_screen(int i) {
  return std::fabs(effect_posx[i] - x[control]) < 512 &&
         std::fabs(effect_posy[i] - y[control]) < 384;
}

static void update_particle(int i) {
  if (effect_vikid[i] == 0) effect_life[i] -= 1;
  if (effect_life[i] < 1) {
    free_particle(i);
    return;
  }
  effect_dvig_x[i] *= kDamping;
  effect_dvig_y[i] *= kDamping;
  effect_posx[i] += effect_dvig_x[i];
  effect_posy[i] += effect_dvig_y[i];
  SetBlend(static_cast<int>(effect_blend[i]));
  float razmer = effect_life[i] / effect_start_life[i];
  set_particle_scale(i, razmer);
  SetAlpha(razmer * effect_alpha_um[i]);
  if (on_screen(i))
    DrawImage(HandleFromObject(t_fire[effect_image[i]]), effect_posx[i] + globalx,
              effect_posy[i] + globaly, 0);
}

void effectsdo() {
  SetRotation(0);
  for (int i = 1; i <= EFFECT_LAST; i++)
    if (effect_line[i] == 1) update_particle(i);
  SetScale(1, 1);
  SetAlpha(1);
  SetBlend(MASKBLEND);
}
