// Registers the physics components and the per-scene physics world. Idempotent.
#pragma once

namespace snake {
void InstallPhysics();
}
