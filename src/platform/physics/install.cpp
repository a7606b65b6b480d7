/*
 * Makes the physics component types known to the component registry and gives the scene systems a
 * factory that builds a PhysicsWorld for the scene it is handed.
 */
#include "platform/physics/install.h"

#include <memory>

#include "platform/content/fields.h"
#include "platform/core/scene_system.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/joint.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/physics_allocator.h"
#include "platform/physics/physics_settings.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/sphere_collider.h"

namespace snake {

void InstallPhysics() {
  // Comes first, before Bullet allocates anything: the allocator's free function reads a header in
  // front of each block, which only blocks from its own allocate function carry.
  PhysicsAllocator::Install();
  ComponentRegistry::Register<RigidBody>();
  ComponentRegistry::Register<BoxCollider>();
  ComponentRegistry::Register<SphereCollider>();
  ComponentRegistry::Register<CapsuleCollider>();
  ComponentRegistry::Register<MeshCollider>();
  ComponentRegistry::Register<CharacterJoint>();
  ComponentRegistry::Register<HingeJoint>();
  ComponentRegistry::Register<PhysicsSettings>();
  // Registering under the same name again replaces the factory: idempotent.
  SceneSystems::Register("physics", [](Scene& scene) { return std::make_unique<PhysicsWorld>(scene); });
}

}  // namespace snake
