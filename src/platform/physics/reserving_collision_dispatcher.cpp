/*
 * Grows the manifold list before Bullet's own code appends to it, so the base class finds room
 * already there.
 */
#include "platform/physics/reserving_collision_dispatcher.h"

#include "platform/physics/headroom.h"

namespace snake::physics_detail {

btPersistentManifold* ReservingCollisionDispatcher::getNewManifold(const btCollisionObject* b0, const btCollisionObject* b1) {
  KeepHeadroom(m_manifoldsPtr, m_manifoldsPtr.size() + 1);
  return btCollisionDispatcher::getNewManifold(b0, b1);
}

}  // namespace snake::physics_detail
