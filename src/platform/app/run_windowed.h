// The game in a window: the same session as headless, paced by the window at 60 frames a second
// with the real frame time, until the window closes (or --frames ends it).
#pragma once

#include "platform/app/area_wiring.h"
#include "platform/app/options.h"
#include "platform/app/script.h"

namespace snake {

// Returns the exit status; throws ContentError when the content does not load.
int RunWindowed(const AppOptions& options, Script script, AreaServices& services);

}  // namespace snake
