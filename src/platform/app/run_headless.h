// The headless run: no window and no audio device, every frame exactly 1/60 s, until the script
// quits or --frames/--seconds are used up.
#pragma once

#include "platform/app/area_wiring.h"
#include "platform/app/options.h"
#include "platform/app/script.h"

namespace snake {

constexpr float kHeadlessFrameTime = 1.0f / 60.0f;

// Returns the exit status; throws ContentError when the content does not load.
int RunHeadless(const AppOptions& options, Script script, AreaServices& services);

}  // namespace snake
