/*
 * Sizes Bullet's solver arrays around two phases of a solve. The setup override reserves room from
 * the step's worst case or the largest sizes noted so far, then lets Bullet fill the arrays; the
 * iterations override runs after that and notes the sizes reached. Both go through ForEachArray,
 * so each array keeps its own slot in largest_ from step to step.
 */
#include "platform/physics/reserving_constraint_solver.h"

#include <algorithm>

#include "platform/physics/headroom.h"

namespace snake::physics_detail {

// The visiting order decides which slot of largest_ belongs to which array, and the bounds in the
// setup are listed in the same order. Adding or moving an array means changing both, and kArrays
// with them.
template <typename Visit>
void ReservingConstraintSolver::ForEachArray(Visit visit) {
  int i = 0;
  visit(m_tmpSolverBodyPool, largest_[i++]);
  visit(m_tmpSolverContactConstraintPool, largest_[i++]);
  visit(m_tmpSolverNonContactConstraintPool, largest_[i++]);
  visit(m_tmpSolverContactFrictionConstraintPool, largest_[i++]);
  visit(m_tmpSolverContactRollingFrictionConstraintPool, largest_[i++]);
  visit(m_orderTmpConstraintPool, largest_[i++]);
  visit(m_orderNonContactConstraintPool, largest_[i++]);
  visit(m_orderFrictionConstraintPool, largest_[i++]);
  visit(m_tmpConstraintSizesPool, largest_[i++]);
}

btScalar ReservingConstraintSolver::solveGroupCacheFriendlySetup(
    btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds, int numManifolds,
    btTypedConstraint** constraints, int numConstraints, const btContactSolverInfo& info, btIDebugDraw* debugDrawer) {
  // What this step can need at most: four points per manifold with two friction directions each,
  // six rows per joint, and the fixed body besides the step's own.
  const int contacts = 4 * numManifolds;
  // With 2 bodies, 3 manifolds and 1 joint this gives 3, 12, 6, 24, 0, 12, 6, 24, 1. The rolling
  // friction entry is 0, so that array is reserved from its largest seen size alone.
  const int bound[kArrays] = {numBodies + 1, contacts, 6 * numConstraints, 2 * contacts, 0,
                              contacts, 6 * numConstraints, 2 * contacts, numConstraints};
  int i = 0;
  ForEachArray([&](auto& array, int largest) {
    KeepHeadroom(array, std::max(largest, bound[i++]));
  });
  return btSequentialImpulseConstraintSolver::solveGroupCacheFriendlySetup(
      bodies, numBodies, manifolds, numManifolds, constraints, numConstraints, info, debugDrawer);
}

btScalar ReservingConstraintSolver::solveGroupCacheFriendlyIterations(
    btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds, int numManifolds,
    btTypedConstraint** constraints, int numConstraints, const btContactSolverInfo& info, btIDebugDraw* debugDrawer) {
  ForEachArray([](auto& array, int& largest) { largest = std::max(largest, array.size()); });
  return btSequentialImpulseConstraintSolver::solveGroupCacheFriendlyIterations(
      bodies, numBodies, manifolds, numManifolds, constraints, numConstraints, info, debugDrawer);
}

}  // namespace snake::physics_detail
