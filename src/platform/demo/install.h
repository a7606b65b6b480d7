// Registers the demo's components (tests/fixtures/demo, tests/fixtures/publisher_demo) with the
// content loader: the demo program and the engine's tests call it; the game's program never does.
#pragma once

namespace snake {
void InstallDemo();
}
