// Registers every component type of the game with the content loader and the game's experiment
// cohorts with the publisher. The executable calls it once before the first scene loads; test
// fixtures call it in their set-up.
#pragma once

namespace snake {
void InstallGame();
}
