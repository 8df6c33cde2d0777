// The dock screen: shown instead of the battle while ship 1 sits in a base.
#include <string>

#include "game/game.h"

namespace {

constexpr int kButtonCount = 5;
constexpr int kLeaveButton = 5;
constexpr int kButtonHalf = 20;

// Button n sits at (buttonx[n], buttony[n]); the buttons follow the panel's curve.
constexpr int buttonx[kButtonCount + 1] = {0, 971, 898, 818, 735, 648};
constexpr int buttony[kButtonCount + 1] = {0, 627, 666, 694, 709, 716};

// The icon handles are loaded after start-up, so they are read when drawn.
int buttonicon(int n) {
  switch (n) {
    case 1: return GFXkor;
    case 2: return GFXi;
    case 3: return GFXprod;
    case 4: return GFXshop;
    default: return GFXout;
  }
}

// The base's slot can be taken by another ship while the docking fade runs
// (the base destroyed, a new ship spawned there); its type then has no base
// picture, and the screen shows the base picture anyway rather than a bare
// panel over the stars.
int dockpicture() {
  int picture = baseimage[basetip[shiptip[propalv[1]]]];
  return picture != 0 ? picture : baseimage[1];
}

}  // namespace

void bilddo() {
  DrawImage(dockpicture(), 512, 384, 0);

  SetAlpha(0.8);
  SetScale(1.2, 1.2);
  DrawImage(GFXpan1, 820, 660, 0);
  SetScale(1, 1);

  for (int n = 1; n <= kButtonCount; ++n) {
    int clicked = button(buttonx[n], buttony[n], kButtonHalf, kButtonHalf, GFXkesa, n);
    // The other buttons have nothing to do yet; only leaving is wired up.
    if (n == kLeaveButton && clicked == 1) {
      inbild[control] = 0;
      propal[control] = 2;  // the ship update fades the ship back in
    }
  }

  for (int n = 1; n <= kButtonCount; ++n) DrawImage(buttonicon(n), buttonx[n], buttony[n], 0);

  int mx = MouseX(), my = MouseY();
  DrawText(std::to_string(mx), mx + 20, my);
  DrawText(std::to_string(my), mx + 20, my + 20);
}

int button(int xrr, int yrr, int xraz, int yraz, int imag1, int numeroni) {
  int mx = MouseX(), my = MouseY();
  bool ot = xrr - xraz < mx && mx < xrr + xraz && yrr - yraz < my && my < yrr + yraz;

  if (ot) {
    SetAlpha(1);
    // Sound only on coming onto a different button: wandering off and back
    // onto the same one, even across dockings, stays quiet.
    if (numervid != numeroni) PlaySound(buttons);
    numervid = numeroni;
  } else {
    SetAlpha(0.5);
  }
  DrawImage(imag1, xrr, yrr, 0);
  SetAlpha(1);

  // Presses pile up in MouseHit while nobody asks, so the first button hovered
  // collects every press made since; only a single one is taken as a click.
  if (ot && MouseHit(MOUSE_LEFT) == 1) {
    PlaySound(press);
    return 1;
  }
  return 0;
}
