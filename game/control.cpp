#include "game/game.h"

// Not built yet.
void shipcontrol(int) {}
int wrapvalue(float) { return 0; }
int ugol(float, float, float, float, float, int) { return 0; }
