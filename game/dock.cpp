#include "game/game.h"

// Not built yet.
void bilddo() {}
int button(int, int, int, int, int, int) { return 0; }
