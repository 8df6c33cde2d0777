#include "game/game.h"

// Not built yet.
int makeanim(int, int, int, int) { return 0; }
int anexist() { return 0; }
void animdo() {}
