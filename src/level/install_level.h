// Registers the level elements' component types with the content loader and their meshes with the
// shape registry (idempotent).
#pragma once

namespace snake {

void InstallLevel();

}  // namespace snake
