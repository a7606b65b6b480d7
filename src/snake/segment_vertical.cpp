#include "snake/segment_vertical.h"

#include "level/collision_layers.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/joint.h"
#include "platform/physics/rigid_body.h"
#include "snake/snake_controller_vertical.h"

namespace snake {

void SegmentVertical::DeclareFields(Fields<SegmentVertical>& f) {
  f.Field("id", &SegmentVertical::id).Field("SC", &SegmentVertical::SC).Field("head", &SegmentVertical::head)
      .Field("RB", &SegmentVertical::RB).Field("joint", &SegmentVertical::joint)
      .Field("capsuleCollider", &SegmentVertical::capsuleCollider);
}

void SegmentVertical::OnCreate() {
  head = &Object();
  RB = GetComponent<RigidBody>();
  joint = GetComponent<CharacterJoint>();
  capsuleCollider = GetComponent<CapsuleCollider>();
}

void SegmentVertical::OnStart() { StartRoutine(ClearTouchFlag()); }

void SegmentVertical::OnContactBegin(const Collision& other) {
  if (SnakeControllerVertical* sc = SC.Get()) sc->NoteContact(id, other.layer);
}

void SegmentVertical::OnContactStay(const Collision& other) {
  if (SnakeControllerVertical* sc = SC.Get()) sc->NoteContact(id, other.layer);
}

void SegmentVertical::OnVolumeEnter(const Collision& other) {
  if (other.layer != layers::kBlade) return;
  if (SnakeControllerVertical* sc = SC.Get()) sc->RemoveSegments(id);
}

Routine SegmentVertical::ClearTouchFlag() {
  for (;;) {
    co_await Frames{6};
    SnakeControllerVertical* sc = SC.Get();
    if (sc && id >= 0 && static_cast<size_t>(id) < sc->isTouching.size()) sc->isTouching[static_cast<size_t>(id)] = false;
  }
}

}  // namespace snake
