// The game's face of physics for queries that are not about one body: gravity and ray casts
// against the active scene's world (solid colliders only, volumes are ignored).
#pragma once

#include <cstdint>

#include "platform/math/vector.h"

namespace snake {

class Collider;
class RigidBody;
class SceneObject;

struct RaycastHit {
  Vector3 point{};
  Vector3 normal{};
  float distance = 0;
  Collider* collider = nullptr;
  RigidBody* body = nullptr;
  SceneObject* object = nullptr;
};

class Physics {
 public:
  static constexpr uint32_t kAllLayers = 0xffffffffu;
  // The active scene's gravity; the default when it has no physics.
  static Vector3 Gravity();
  // The closest solid collider on a layer in `layerMask` along the ray, within maxDistance.
  static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = 1e6f,
                      uint32_t layerMask = kAllLayers);
};

}  // namespace snake
