#include "snake/segment.h"

#include "level/collision_layers.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/joint.h"
#include "platform/physics/rigid_body.h"
#include "snake/snake_controller.h"

namespace snake {

void Segment::DeclareFields(Fields<Segment>& f) {
  f.Field("id", &Segment::id)
      .Field("SC", &Segment::SC)
      .Field("head", &Segment::head)
      .Field("RB", &Segment::RB)
      .Field("joint", &Segment::joint)
      .Field("capsuleCollider", &Segment::capsuleCollider);
}

// The controller wires the joint, the capsule and the mass right after spawning.
void Segment::OnCreate() {
  RB = GetComponent<RigidBody>();
  joint = GetComponent<HingeJoint>();
  capsuleCollider = GetComponent<CapsuleCollider>();
}

void Segment::OnStart() {
  if (SnakeController* sc = SC.Get()) head = &sc->Object();
  RB = GetComponent<RigidBody>();
  StartRoutine(ClearTouchFlag());
}

void Segment::OnPhysicsStep() {
  RigidBody* rb = RB.Get();
  if (!rb) return;
  Stretch();
  rb->AddForce({0, 0, -kDepthSpring * GetTransform().Position().z}, ForceMode::Acceleration);
}

// Pulls this segment away from the head along x and the one in front towards it, in equal parts.
void Segment::Stretch() {
  SnakeController* sc = SC.Get();
  const Vector3 force = StretchForce();
  if (!sc || force.x == 0) return;
  RB->AddForce(force, ForceMode::Force);
  Segment* ahead = sc->elements[static_cast<size_t>(id - 2)].Get();
  if (RigidBody* aheadBody = ahead ? ahead->RB.Get() : nullptr) aheadBody->AddForce(-force, ForceMode::Force);
}

Vector3 Segment::StretchForce() const {
  SnakeController* sc = SC.Get();
  SceneObject* h = head.Get();
  if (id <= 2 || !sc || !h || static_cast<size_t>(id - 2) >= sc->elements.size()) return {};
  const Vector3 n = (GetTransform().Position() - h->GetTransform().Position()).Normalized();
  return {kStretchForce * n.x, 0, 0};
}

void Segment::OnContactBegin(const Collision& other) {
  if (SnakeController* sc = SC.Get()) sc->NoteContact(id, other.layer);
}

void Segment::OnContactStay(const Collision& other) {
  if (SnakeController* sc = SC.Get()) sc->NoteContact(id, other.layer);
}

void Segment::OnVolumeEnter(const Collision& other) {
  if (other.layer != layers::kBlade) return;
  if (SnakeController* sc = SC.Get()) sc->RemoveSegments(id);
}

Routine Segment::ClearTouchFlag() {
  for (;;) {
    co_await Frames{6};
    SnakeController* sc = SC.Get();
    if (sc && id >= 0 && static_cast<size_t>(id) < sc->isTouching.size()) sc->isTouching[static_cast<size_t>(id)] = false;
  }
}

}  // namespace snake
