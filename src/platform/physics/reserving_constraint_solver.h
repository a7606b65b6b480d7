// Private: the physics world's constraint solver. Bullet's solver sizes its working arrays to the
// exact count it needs whenever a step needs more than ever before, so a body whose number of
// contacts creeps upwards allocates again and again. This one, before a step fills the arrays,
// gives each twice the room of the most that step can need (from its manifolds, joints and
// bodies) or the largest size seen, whichever is more: growth costs a few allocations in all and a
// steady step none.
#pragma once

#include <btBulletDynamicsCommon.h>

namespace snake::physics_detail {

ATTRIBUTE_ALIGNED16(class) ReservingConstraintSolver : public btSequentialImpulseConstraintSolver {
 public:
  BT_DECLARE_ALIGNED_ALLOCATOR();

 protected:
  // Reserves while the arrays are still empty.
  btScalar solveGroupCacheFriendlySetup(btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds,
                                        int numManifolds, btTypedConstraint** constraints, int numConstraints,
                                        const btContactSolverInfo& info, btIDebugDraw* debugDrawer) override;
  // Notes the sizes: the setup has filled the arrays for this step and the finish empties them.
  btScalar solveGroupCacheFriendlyIterations(btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds,
                                             int numManifolds, btTypedConstraint** constraints, int numConstraints,
                                             const btContactSolverInfo& info, btIDebugDraw* debugDrawer) override;

 private:
  template <typename Visit>
  void ForEachArray(Visit visit);

  static constexpr int kArrays = 9;
  int largest_[kArrays] = {};
};

}  // namespace snake::physics_detail
