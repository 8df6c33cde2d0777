#include "game/game.h"

// Not built yet.
void radardo() {}
void megabox(int, int, int, int) {}
void masterbox(int, int, int, int) {}
