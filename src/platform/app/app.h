// The program: the command line, then either the `snake store` command or the game, windowed or
// headless. main() is RunSnake.
#pragma once

#include <vector>

#include "platform/app/options.h"
#include "platform/core/loop.h"

namespace snake {

// Exit status 0 on a normal end, 1 on an error (the message on stderr), 2 on bad arguments.
int RunSnake(int argc, const char* const* argv);

// The game with checked options: the event log, the store, the content (the installed one unless
// --content names one) and the areas, then the headless or the windowed run. `watchers`, owned by
// the caller, join the frame loop after the areas' hooks (a tool that plays the game watches it
// through them and reads them afterwards).
int RunGame(const AppOptions& options, const std::vector<FrameHook*>& watchers = {});

}  // namespace snake
