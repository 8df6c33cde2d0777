// The program: run the game from its own folder, where its pictures and
// sounds lie.
#include "game/game.h"

int main(int, char** argv) {
  ChangeToProgramFolder(argv[0]);
  return voidgate_main();
}
