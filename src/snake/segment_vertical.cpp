/*
 * Makes each segment its own head at creation, then lets the base class find its body, joint and
 * capsule.
 */
#include "snake/segment_vertical.h"

#include "platform/physics/capsule_collider.h"
#include "platform/physics/joint.h"
#include "platform/physics/rigid_body.h"
#include "snake/snake_controller_vertical.h"

namespace snake {

void SegmentVertical::DeclareFields(Fields<SegmentVertical>& f) { DeclareSegmentFields(f); }

void SegmentVertical::OnCreate() {
  head = &Object();
  BodySegment::OnCreate();
}

}  // namespace snake
