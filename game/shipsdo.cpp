#include "game/game.h"

// Not built yet.
void shipsdo() {}
