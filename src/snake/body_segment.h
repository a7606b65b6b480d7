// What a body segment of either snake is and does: a rigid body with a capsule, tied by its joint
// to the part in front. Its id is its place in the chain (1 right behind the head), which is also
// its spline point and its touch flag. Solid contacts set that flag (the controller decides what
// counts as ground), a cutting volume cuts the body behind it, and it clears its own flag every
// six frames. Segment (the horizontal snake's, hinged) and SegmentVertical (ball-jointed) are
// BodySegments of their own controller and joint type.
#pragma once

#include "platform/content/fields.h"
#include "platform/core/scene.h"

namespace snake {

class CapsuleCollider;
class RigidBody;

template <class Controller, class JointT>
class BodySegment : public Component {
 public:
  int id = 0;
  Ref<Controller> SC;
  Ref<SceneObject> head;
  Ref<RigidBody> RB;
  Ref<JointT> joint;
  Ref<CapsuleCollider> capsuleCollider;

  static constexpr int kFlagFrames = 6;  // a touch flag is cleared this many frames after it was set

  // Takes the segment's own rigid body, joint and capsule; the controller wires the joint, the
  // capsule and the mass right after spawning.
  void OnCreate() override;
  // Starts clearing the touch flag.
  void OnStart() override;
  void OnContactBegin(const Collision& other) override;
  void OnContactStay(const Collision& other) override;
  // A cutting volume cuts the body behind this segment.
  void OnVolumeEnter(const Collision& other) override;

 protected:
  template <typename T>
  static void DeclareSegmentFields(Fields<T>& f) {
    f.Field("id", static_cast<int T::*>(&BodySegment::id))
        .Field("SC", static_cast<Ref<Controller> T::*>(&BodySegment::SC))
        .Field("head", static_cast<Ref<SceneObject> T::*>(&BodySegment::head))
        .Field("RB", static_cast<Ref<RigidBody> T::*>(&BodySegment::RB))
        .Field("joint", static_cast<Ref<JointT> T::*>(&BodySegment::joint))
        .Field("capsuleCollider", static_cast<Ref<CapsuleCollider> T::*>(&BodySegment::capsuleCollider));
  }

 private:
  Routine ClearTouchFlag();
};

}  // namespace snake
