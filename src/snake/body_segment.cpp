/*
 * Gives the segments of both snakes their shared behaviour. Physics callbacks pass the segment's
 * id to its controller, which holds the touch flags and does the cutting, while a routine started
 * in OnStart keeps clearing this segment's flag.
 */
#include "snake/body_segment.h"

#include "level/collision_layers.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/joint.h"
#include "platform/physics/rigid_body.h"
#include "snake/segment.h"
#include "snake/segment_vertical.h"
#include "snake/snake_controller.h"
#include "snake/snake_controller_vertical.h"

namespace snake {

template <class Controller, class JointT>
void BodySegment<Controller, JointT>::OnCreate() {
  RB = this->template GetComponent<RigidBody>();
  joint = this->template GetComponent<JointT>();
  capsuleCollider = this->template GetComponent<CapsuleCollider>();
}

template <class Controller, class JointT>
void BodySegment<Controller, JointT>::OnStart() {
  StartRoutine(ClearTouchFlag());
}

template <class Controller, class JointT>
void BodySegment<Controller, JointT>::OnContactBegin(const Collision& other) {
  if (Controller* sc = SC.Get()) sc->NoteContact(id, other.layer);
}

template <class Controller, class JointT>
void BodySegment<Controller, JointT>::OnContactStay(const Collision& other) {
  // A lasting contact sets the flag again after each clearing, so a resting segment goes on
  // counting as touching.
  if (Controller* sc = SC.Get()) sc->NoteContact(id, other.layer);
}

template <class Controller, class JointT>
void BodySegment<Controller, JointT>::OnVolumeEnter(const Collision& other) {
  if (other.layer != layers::kBlade) return;
  if (Controller* sc = SC.Get()) sc->RemoveSegments(id);
}

template <class Controller, class JointT>
Routine BodySegment<Controller, JointT>::ClearTouchFlag() {
  for (;;) {
    co_await Frames{kFlagFrames};
    // Looked up again after each wait, since the controller may have gone in between; the id is
    // checked against the list's present size for the same reason.
    Controller* sc = SC.Get();
    if (sc && id >= 0 && static_cast<size_t>(id) < sc->isTouching.size()) sc->isTouching[static_cast<size_t>(id)] = false;
  }
}

// The bodies above live in this source file, so each controller and joint pair must be
// instantiated here.
template class BodySegment<SnakeController, HingeJoint>;
template class BodySegment<SnakeControllerVertical, CharacterJoint>;

}  // namespace snake
