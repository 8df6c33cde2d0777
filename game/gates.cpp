#include "game/game.h"

// Not built yet.
void makego(int, int, int, int, int) {}
int serchgo() { return 0; }
void godo() {}
