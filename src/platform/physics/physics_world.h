// The physics of one scene: a Bullet discrete dynamics world, stepped once per physics step with
// exactly Clock::StepTime() (never Bullet's own sub-stepping). Step() runs, in this order:
//   1. bodies, colliders and joints added, removed or changed since the last step are synced
//      (layers, shapes, scale, kinematic flags, frozen axes, settings);
//   2. transforms written since the last step teleport their bodies and static colliders;
//   3. moves and the forces gathered since the last step are applied, then drag;
//   4. one world step;
//   5. poses are written back to the transforms;
//   6. contact and volume events are dispatched: all enters/begins, then stays, then exits/ends,
//      each group in the order the colliders were registered.
// Components register themselves from their OnEnable/OnDisable; game code uses the components and
// the Physics facade, not this class.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/scene_system.h"
#include "platform/math/vector.h"

namespace snake {

class Collider;
class Joint;
class PhysicsSettings;
class RigidBody;
class Scene;
struct Overlap;
struct RaycastHit;

class PhysicsWorld : public SceneSystem {
 public:
  explicit PhysicsWorld(Scene& scene);
  ~PhysicsWorld() override;
  static PhysicsWorld* Of(const Scene& scene);

  void Step() override;

  void AddBody(RigidBody& body);
  void RemoveBody(RigidBody& body);
  void AddCollider(Collider& collider);
  void RemoveCollider(Collider& collider);
  void AddJoint(Joint& joint);
  void RemoveJoint(Joint& joint);
  void AddSettings(PhysicsSettings& settings);
  void RemoveSettings(PhysicsSettings& settings);

  Vector3 Gravity() const;
  bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, uint32_t layerMask, RaycastHit& hit) const;
  std::vector<Overlap> Overlaps(const Collider& collider, uint32_t layerMask, float minDepth) const;
  int64_t StepCount() const;

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace snake
