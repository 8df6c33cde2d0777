#include "game/game.h"

// Not built yet.
int make_effect(int, int, float, float, float, int, int, int, int, int, int) { return 0; }
void effectsdo() {}
