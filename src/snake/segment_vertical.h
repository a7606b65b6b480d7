// One body segment of the vertical snake: a rigid body with a capsule, tied by its joint to the
// part in front. Its id is its place in the chain (1 right behind the head), which is also its
// spline point and its touch flag. It clears its own touch flag every six frames.
#pragma once

#include "platform/content/fields.h"
#include "platform/core/scene.h"

namespace snake {

class CapsuleCollider;
class CharacterJoint;
class RigidBody;
class SnakeControllerVertical;

class SegmentVertical : public Component {
  SNAKE_COMPONENT(SegmentVertical)
 public:
  int id = 0;
  Ref<SnakeControllerVertical> SC;
  Ref<SceneObject> head;  // the segment's own transform
  Ref<RigidBody> RB;
  Ref<CharacterJoint> joint;
  Ref<CapsuleCollider> capsuleCollider;

  static void DeclareFields(Fields<SegmentVertical>& f);
  void OnCreate() override;
  void OnStart() override;
  void OnContactBegin(const Collision& other) override;
  void OnContactStay(const Collision& other) override;
  // A cutting volume cuts the body behind this segment.
  void OnVolumeEnter(const Collision& other) override;

 private:
  Routine ClearTouchFlag();
};

}  // namespace snake
