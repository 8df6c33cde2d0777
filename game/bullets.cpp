#include "game/game.h"

// Not built yet.
void shoot(int, float, float, float, int, int) {}
void bulldo() {}
