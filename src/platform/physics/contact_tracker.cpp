/*
 * Each step runs BeginStep, then Add for the touching manifolds, then FinishAndDispatch, which
 * sorts and merges the pairs, compares them with previous_ and calls the component hooks. Hooks
 * may take colliders out of the world in mid-dispatch, so the `removed` flags are read again
 * between calls, and the records must stay allocated until dispatch ends. Forget moves a leaving
 * collider's pairs from previous_ to pendingExits_, which the next FinishAndDispatch sends or, if
 * the pair touches again, cancels.
 */
#include "platform/physics/contact_tracker.h"

#include <algorithm>

#include "platform/core/scene_object.h"
#include "platform/physics/collision.h"
#include "platform/physics/headroom.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/world_records.h"

namespace snake::physics_detail {
namespace {

// `phase` is the integer value of ContactTracker::Phase: 0 enters, 1 stays and the rest exit, so
// the order of that enum matters here.
void CallHook(Component& c, bool trigger, int phase, const Collision& collision) {
  if (trigger) {
    if (phase == 0) c.OnVolumeEnter(collision);
    else if (phase == 1) c.OnVolumeStay(collision);
    else c.OnVolumeExit(collision);
  } else {
    if (phase == 0) c.OnContactBegin(collision);
    else if (phase == 1) c.OnContactStay(collision);
    else c.OnContactEnd(collision);
  }
}

// Calls the hook on every active component of `object`, stopping if the receiving collider leaves.
void CallOnObject(SceneObject& object, const ColliderRecord& self, bool trigger, int phase,
                  const Collision& collision) {
  const auto& list = object.Components();
  for (size_t i = 0; i < list.size(); ++i) {
    // Checked before each component, because the hook just called may have disabled or destroyed
    // the collider.
    if (self.removed) return;
    Component& c = *list[i];
    if (c.IsActiveAndEnabled()) CallHook(c, trigger, phase, collision);
  }
}

// Delivers to the receiving collider's object and to its body's object when that is another one.
void DeliverTo(const ColliderRecord& self, bool trigger, int phase, Collision& collision) {
  if (self.removed) return;
  collision.thisCollider = self.collider;
  SceneObject& own = self.collider->Object();
  CallOnObject(own, self, trigger, phase, collision);
  // The hooks on the collider's own object may have removed the collider or its body, so both are
  // checked before the body is touched.
  if (self.removed || !self.body || self.body->removed) return;
  SceneObject& bodyObject = self.body->body->Object();
  if (&bodyObject != &own) CallOnObject(bodyObject, self, trigger, phase, collision);
}

Collision Describe(const ColliderRecord& other) {
  Collision c;
  // The layer comes from the record, so it is filled in even when the collider is gone and the
  // pointers stay null.
  c.layer = other.tag.layer;
  if (other.removed) return c;
  c.collider = other.collider;
  c.object = &other.collider->Object();
  if (other.body && !other.body->removed) c.body = other.body->body;
  return c;
}

bool ByKey(const TouchingPair& l, const TouchingPair& r) { return l.key < r.key; }

}  // namespace

void ContactTracker::BeginStep(size_t manifolds) {
  current_.clear();
  // One pair at most per manifold; one event per pair of this step or the last.
  KeepHeadroom(current_, manifolds);
  // Compare swaps the two buffers, so both need room for a full step.
  KeepHeadroom(previous_, manifolds);
  KeepHeadroom(events_, previous_.size() + manifolds);
}

void ContactTracker::Add(ColliderRecord* x, ColliderRecord* y, bool trigger, Vector3 point, Vector3 normal,
                         int points) {
  TouchingPair p;
  // Ordering by id gives a pair the same key whichever way round it is reported. With x id 7 and y
  // id 3, a is y, b is x and the key is (3 << 32) | 7; the normal is negated so that it still
  // points from b to a.
  if (x->id < y->id) {
    p.a = x;
    p.b = y;
    p.normal = normal;
  } else {
    p.a = y;
    p.b = x;
    p.normal = -normal;
  }
  p.key = (static_cast<uint64_t>(p.a->id) << 32) | p.b->id;
  p.trigger = trigger;
  p.point = point;
  p.points = points;
  current_.push_back(p);
}

void ContactTracker::Compare() {
  std::sort(current_.begin(), current_.end(), ByKey);
  // Several manifolds can join the same two colliders (a mesh's triangles): one pair.
  size_t out = 0;
  // Sorting has put equal keys side by side, so duplicates fold into the last kept entry. Keys 5,
  // 5, 9 with 2, 1, 4 points become 5 with 3 points and 9 with 4; the kept entry's point and
  // normal stand for the pair.
  for (size_t i = 0; i < current_.size(); ++i) {
    if (out > 0 && current_[out - 1].key == current_[i].key) {
      current_[out - 1].points += current_[i].points;
      continue;
    }
    current_[out++] = current_[i];
  }
  current_.resize(out);

  events_.clear();
  size_t i = 0, j = 0;
  // Merges two lists sorted by key. With previous keys 2, 5 and current keys 5, 8, it yields exit
  // 2, stay 5, enter 8. A stay takes the current pair, so its contact data is fresh.
  while (i < previous_.size() || j < current_.size()) {
    if (j == current_.size() || (i < previous_.size() && previous_[i].key < current_[j].key)) {
      events_.push_back({Phase::Exit, previous_[i++]});
    } else if (i == previous_.size() || current_[j].key < previous_[i].key) {
      events_.push_back({Phase::Enter, current_[j++]});
    } else {
      events_.push_back({Phase::Stay, current_[j++]});
      ++i;
    }
  }
  // A collider that left and came back before this step: its pair carries on instead of ending
  // and beginning again.
  for (Event& e : events_) {
    // Forget has erased the pair from previous_, so a returning pair can only show up as an enter.
    if (e.phase != Phase::Enter) continue;
    auto it = std::find_if(pendingExits_.begin(), pendingExits_.end(),
                           [&](const PendingExit& p) { return p.key == e.pair.key; });
    if (it == pendingExits_.end()) continue;
    e.phase = Phase::Stay;
    pendingExits_.erase(it);
  }
  // Done before any hook runs, so a Forget called from a hook finds this step's pairs in
  // previous_.
  previous_.swap(current_);
}

void ContactTracker::FinishAndDispatch() {
  Compare();
  // Taking the waiting exits out first leaves pendingExits_ free for hooks: exits queued during
  // this dispatch go out with the next step, and the list being walked does not change.
  exitsToSend_.swap(pendingExits_);
  pendingExits_.clear();
  for (Phase phase : {Phase::Enter, Phase::Stay, Phase::Exit}) {
    for (const Event& e : events_)
      if (e.phase == phase) DeliverPair(phase, e.pair);
  }
  for (const PendingExit& exit : exitsToSend_) DeliverExit(exit);
  exitsToSend_.clear();
}

void ContactTracker::DeliverPair(Phase phase, const TouchingPair& pair) {
  ColliderRecord& a = *pair.a;
  ColliderRecord& b = *pair.b;
  // Enters and stays need both sides present; an exit reaches whichever side is still here.
  if (phase != Phase::Exit && (a.removed || b.removed)) return;
  const int p = static_cast<int>(phase);
  const bool exit = phase == Phase::Exit;
  Collision toA = Describe(b);
  if (!exit) {
    toA.point = pair.point;
    toA.normal = pair.normal;
    toA.pointCount = pair.points;
  }
  DeliverTo(a, pair.trigger, p, toA);
  // The hooks on a's side may have removed either collider.
  if (!exit && (a.removed || b.removed)) return;
  Collision toB = Describe(a);
  if (!exit) {
    toB.point = pair.point;
    // The stored normal points from b to a; the receiver wants it pointing towards itself, so b
    // gets it reversed.
    toB.normal = -pair.normal;
    toB.pointCount = pair.points;
  }
  DeliverTo(b, pair.trigger, p, toB);
}

void ContactTracker::DeliverExit(const PendingExit& exit) {
  Collision c;
  // These refs were taken when the collider left, and its object or body may have been destroyed
  // since.
  c.collider = exit.gone.collider.Get();
  c.object = exit.gone.object.Get();
  c.body = exit.gone.body.Get();
  c.layer = exit.gone.layer;
  DeliverTo(*exit.survivor, exit.trigger, static_cast<int>(Phase::Exit), c);
}

// Must run while the record's collider and its object still exist, since it takes refs to both.
void ContactTracker::Forget(ColliderRecord* record) {
  auto gone = [&](ColliderRecord* r) {
    GoneSide g;
    g.collider = r->collider;
    g.object = &r->collider->Object();
    if (r->body && !r->body->removed) g.body = r->body->body;
    g.layer = r->tag.layer;
    return g;
  };
  auto touches = [&](const TouchingPair& p) { return p.a == record || p.b == record; };
  for (const TouchingPair& p : previous_) {
    if (!touches(p)) continue;
    ColliderRecord* survivor = p.a == record ? p.b : p.a;
    if (!survivor->removed) pendingExits_.push_back({p.key, survivor, gone(record), p.trigger});
  }
  // With these pairs gone, the next Compare cannot produce a second exit for them.
  previous_.erase(std::remove_if(previous_.begin(), previous_.end(), touches), previous_.end());
  // A leaving collider also loses the exits still waiting to be delivered to it.
  pendingExits_.erase(std::remove_if(pendingExits_.begin(), pendingExits_.end(),
                                     [&](const PendingExit& e) { return e.survivor == record; }),
                      pendingExits_.end());
}

}  // namespace snake::physics_detail
