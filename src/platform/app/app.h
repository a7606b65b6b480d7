// The program: the command line, then either the `snake store` command or the game, windowed or
// headless. main() is RunSnake.
#pragma once

#include "platform/app/options.h"

namespace snake {

// Exit status 0 on a normal end, 1 on an error (the message on stderr), 2 on bad arguments.
int RunSnake(int argc, const char* const* argv);

// The game with checked options: the event log, the store, the content (the installed one unless
// --content names one) and the areas, then the headless or the windowed run.
int RunGame(const AppOptions& options);

}  // namespace snake
