/*
 * Adds the horizontal snake's own forces to the shared segment behaviour: a sideways spring and a
 * stretching pair along x.
 */
#include "snake/segment.h"

#include "platform/physics/capsule_collider.h"
#include "platform/physics/joint.h"
#include "platform/physics/rigid_body.h"
#include "snake/snake_controller.h"

namespace snake {

void Segment::DeclareFields(Fields<Segment>& f) { DeclareSegmentFields(f); }

void Segment::OnStart() {
  if (SnakeController* sc = SC.Get()) head = &sc->Object();
  RB = GetComponent<RigidBody>();
  BodySegment::OnStart();
}

void Segment::OnPhysicsStep() {
  RigidBody* rb = RB.Get();
  if (!rb) return;
  Stretch();
  // At z = 0.1 this accelerates the segment by -20, whatever its mass.
  rb->AddForce({0, 0, -kDepthSpring * GetTransform().Position().z}, ForceMode::Acceleration);
}

// Pulls this segment away from the head along x and the one in front towards it, in equal parts.
void Segment::Stretch() {
  // Relies on OnPhysicsStep having checked RB. A force other than zero also means StretchForce has
  // checked the index used below.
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
  // elements[0] has id 1, so the segment in front of id 3 is elements[1].
  if (id <= 2 || !sc || !h || static_cast<size_t>(id - 2) >= sc->elements.size()) return {};
  // With the head straight ahead along +x this is (-1, 0, 0): this segment gets -2 and the one in
  // front +2.
  const Vector3 n = (GetTransform().Position() - h->GetTransform().Position()).Normalized();
  return {kStretchForce * n.x, 0, 0};
}

}  // namespace snake
