// The game's face of physics for queries that are not about one body: gravity and ray casts
// against the active scene's world (solid colliders only, volumes are ignored).
#pragma once

#include <cstdint>
#include <vector>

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

// A solid that a collider overlaps, and how deep (units along the contact normal).
struct Overlap {
  Collider* collider = nullptr;
  float depth = 0;
};

class Physics {
 public:
  static constexpr uint32_t kAllLayers = 0xffffffffu;
  // The active scene's gravity; the default when it has no physics.
  static Vector3 Gravity();
  // The closest solid collider on a layer in `layerMask` along the ray, within maxDistance.
  static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = 1e6f,
                      uint32_t layerMask = kAllLayers);
  // The solid colliders on a layer in `layerMask` that `collider` (a solid or a volume) reaches
  // into by more than `minDepth`, as placed at the last physics step; the collider's own body is
  // left out. Static geometry counts, so that content can be checked before anything moves.
  static std::vector<Overlap> Overlaps(const Collider& collider, uint32_t layerMask = kAllLayers,
                                       float minDepth = 0);
};

}  // namespace snake
