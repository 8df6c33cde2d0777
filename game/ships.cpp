#include "game/game.h"

// Not built yet.
void makeship(int, int, int, int, int, int, int, int, int) {}
int shipsserch() { return 0; }
void makeworld() {}
