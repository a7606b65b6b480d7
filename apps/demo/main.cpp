// The engine's demo program: the app's command line and loop over the demo's components instead of
// the game's (play tests/fixtures/demo or tests/fixtures/publisher_demo with --content).
#include "platform/app/app.h"
#include "platform/demo/install.h"

int main(int argc, char** argv) {
  snake::InstallDemo();
  return snake::RunSnake(argc, argv);
}
