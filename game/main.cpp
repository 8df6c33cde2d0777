// The main routine: start-up, the title screen and the loading of the battle.
#include <cstdio>

#include "game/game.h"
#include "luascript/luascript.h"

namespace {

// Fades the title picture in until Enter; false when Escape quits instead.
// The fade is a single-precision sum, so it first passes 1 in the 201st
// frame: that is when the texts appear.
bool titlescreen(int dset) {
  float nasp = 0;
  SetBlend(ALPHABLEND);
  for (;;) {
    if (KeyHit(KEY_RETURN) != 0) return true;
    SetAlpha(nasp);
    nasp = nasp + 0.005f;
    DrawImage(dset, 512, 384, 0);
    if (nasp > 1) {
      DrawText("  v - 0.10   ", 510, 450);
      DrawText("press enter", 510, 465);
    }
    Flip(-1);
    Cls();
    if (KeyHit(KEY_ESCAPE) != 0) return false;
  }
}

// False when no display can be opened: without one the title screen could
// neither be seen nor left, and would spin for ever.
bool startup() {
  StartPlatform();
  luascript_init();
  if (Graphics(1024, 768, 32, 60, 0) == 0) {
    std::fprintf(stderr, "voidgate: cannot open a 1024x768 display\n");
    return false;
  }
  // Graphics turns centred handles off; every picture of the game is drawn
  // about its centre, so switch them on before the first load.
  AutoMidHandle(1);
  HideMouse();
  return true;
}

}  // namespace

int voidgate_main() {
  if (!startup()) {
    StopPlatform();
    return 1;
  }
  int dset = load_asset(asset_file(AssetUse::Title));
  int music = load_asset(asset_file(AssetUse::Music));
  // The channel is not kept: the music loops for the whole run untouched.
  PlaySound(music);
  if (!titlescreen(dset)) {
    StopPlatform();
    return 0;
  }
  Cls();
  Flip(-1);
  allocate_world();
  loaddock();
  perem();
  makeworld();
  int space = load_asset(asset_file(AssetUse::StarLayer, 1));
  int space2 = load_asset(asset_file(AssetUse::StarLayer, 2));
  int pric = load_asset(asset_file(AssetUse::Cursor));
  frameloop(space, space2, pric);
  StopPlatform();
  return 0;
}
