/*
 * Adds a collider to its scene's physics world when enabled and removes it when disabled; without
 * a world, both do nothing.
 */
#include "platform/physics/collider.h"

#include "platform/core/scene.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/world_records.h"

namespace snake {

RigidBody* Collider::AttachedBody() const {
  // Null without a record or body, or once that body is marked removed.
  return record_ && record_->body && !record_->body->removed ? record_->body->body : nullptr;
}

void Collider::OnEnable() {
  if (PhysicsWorld* w = PhysicsWorld::Of(GetScene())) w->AddCollider(*this);
}

void Collider::OnDisable() {
  if (PhysicsWorld* w = PhysicsWorld::Of(GetScene())) w->RemoveCollider(*this);
}

}  // namespace snake
