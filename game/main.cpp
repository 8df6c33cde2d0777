#include "game/game.h"

// Not built yet.
int voidgate_main() { return 0; }
void down() {}
int serchlife(int) { return 0; }
