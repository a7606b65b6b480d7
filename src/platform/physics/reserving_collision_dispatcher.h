// Private: the physics world's collision dispatcher. Bullet's keeps its list of contact manifolds
// in an array that doubles when full; this one keeps the list at twice the manifolds in use (with
// a floor), so that pairs coming and going as bodies move never allocate in a steady step.
#pragma once

#include <btBulletCollisionCommon.h>

namespace snake::physics_detail {

class ReservingCollisionDispatcher : public btCollisionDispatcher {
 public:
  using btCollisionDispatcher::btCollisionDispatcher;

  btPersistentManifold* getNewManifold(const btCollisionObject* b0, const btCollisionObject* b1) override;
};

}  // namespace snake::physics_detail
