/*
 * Adds a joint to its scene's physics world when enabled and removes it when disabled, if there is
 * a world.
 */
#include "platform/physics/joint.h"

#include "platform/core/scene.h"
#include "platform/physics/physics_world.h"

namespace snake {

void Joint::OnEnable() {
  if (PhysicsWorld* w = PhysicsWorld::Of(GetScene())) w->AddJoint(*this);
}

void Joint::OnDisable() {
  if (PhysicsWorld* w = PhysicsWorld::Of(GetScene())) w->RemoveJoint(*this);
}

}  // namespace snake
