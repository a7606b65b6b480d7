// Private: turns the touching collider pairs seen after each step into enter/stay/exit events and
// delivers them. A pair touches when its contact manifold has points. A pair seen for the first time
// enters; seen again, it stays; missing, it exits. A collider that leaves the world (disabled,
// destroyed, its object deactivated) turns its pairs into exits for the other side, delivered with
// the next step's events. Events about a collider that left earlier in the same dispatch are
// dropped. Buffers keep their capacity and are kept at twice what the step's manifolds can need,
// so a steady step allocates nothing, even while the number of contacts creeps upwards.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/handle.h"
#include "platform/math/vector.h"

namespace snake {
class Collider;
class RigidBody;
class SceneObject;
}

namespace snake::physics_detail {

struct ColliderRecord;

struct TouchingPair {
  uint64_t key = 0;  // (lower id << 32) | higher id
  ColliderRecord* a = nullptr;  // the lower id
  ColliderRecord* b = nullptr;
  bool trigger = false;
  Vector3 point{};
  Vector3 normal{};  // from b towards a
  int points = 0;
};

class ContactTracker {
 public:
  // `manifolds` is the step's number of contact manifolds, at least its number of pairs.
  void BeginStep(size_t manifolds);
  void Add(ColliderRecord* x, ColliderRecord* y, bool trigger, Vector3 point, Vector3 normalFromYToX, int points);
  // Compares this step's pairs with the last step's and delivers the events.
  void FinishAndDispatch();
  // The collider is leaving the world.
  void Forget(ColliderRecord* record);
  size_t TouchingCount() const { return previous_.size(); }

 private:
  enum class Phase { Enter, Stay, Exit };
  struct GoneSide {
    Ref<Collider> collider;
    Ref<SceneObject> object;
    Ref<RigidBody> body;
    int layer = 0;
  };
  struct PendingExit {
    uint64_t key = 0;
    ColliderRecord* survivor = nullptr;
    GoneSide gone;
    bool trigger = false;
  };
  struct Event {
    Phase phase;
    TouchingPair pair;
  };

  void Compare();
  void DeliverPair(Phase phase, const TouchingPair& pair);
  void DeliverExit(const PendingExit& exit);

  std::vector<TouchingPair> previous_, current_;
  std::vector<PendingExit> pendingExits_, exitsToSend_;
  std::vector<Event> events_;
};

}  // namespace snake::physics_detail
