// Registers the level elements' component types with the content loader (idempotent).
#pragma once

namespace snake {

void InstallLevel();

}  // namespace snake
