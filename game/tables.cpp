#include "game/game.h"

// Not built yet.
void loaddock() {}
int perem() { control = 1; return 0; }
