// One body segment of the vertical snake: a BodySegment tied by a ball joint with twist and swing
// limits to the part in front; its `head` is its own transform. It does nothing in the physics
// step: the controller pushes the segments.
#pragma once

#include "snake/body_segment.h"

namespace snake {

class CharacterJoint;
class SnakeControllerVertical;

class SegmentVertical : public BodySegment<SnakeControllerVertical, CharacterJoint> {
  SNAKE_COMPONENT(SegmentVertical)
 public:
  static void DeclareFields(Fields<SegmentVertical>& f);
  void OnCreate() override;
};

}  // namespace snake
