// The game's executable: the game's components are registered, then the app area runs the command
// line (play in a window, a headless run, or the store command).
#include "flow/install_game.h"
#include "platform/app/app.h"

int main(int argc, char** argv) {
  snake::InstallGame();
  return snake::RunSnake(argc, argv);
}
