// The game's executable: the game's components and the level tools are registered, then the app
// area runs the command line (play in a window, a headless run, the store command or a tool).
#include "flow/install_game.h"
#include "platform/app/app.h"
#include "tools/install_tools.h"

int main(int argc, char** argv) {
  snake::InstallGame();
  snake::InstallTools();
  return snake::RunSnake(argc, argv);
}
