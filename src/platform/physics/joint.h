// Joints tie the body on their own object to `connectedBody` (or to the world when none was ever
// given). `anchor` is in this object's local units, `connectedAnchor` in the connected object's;
// both scale with their object's world scale. With autoConfigureConnectedAnchor the connected
// anchor is computed from the current poses when the joint is built, so the bodies stay where they
// are. The joint is (re)built in the next step after any of these change. Jointed bodies do not
// collide with each other unless enableCollision is set; destroying or disabling the joint frees
// them. A joint whose connected body was destroyed holds nothing.
#pragma once

#include "platform/content/fields.h"
#include "platform/core/component.h"
#include "platform/math/vector.h"
#include "platform/physics/rigid_body.h"

namespace snake {

namespace physics_detail { struct JointRecord; }

class Joint : public Component {
 public:
  Ref<RigidBody> connectedBody;
  Vector3 anchor{};
  Vector3 connectedAnchor{};
  bool autoConfigureConnectedAnchor = true;
  bool enableCollision = false;
  Vector3 axis{1, 0, 0};  // local; the hinge axis, or the twist axis of a ball joint

  // Connects to `body` at an explicit connected anchor.
  void Connect(RigidBody* body, Vector3 connectedAnchorLocal) {
    connectedBody = body;
    connectedAnchor = connectedAnchorLocal;
    autoConfigureConnectedAnchor = false;
  }

  void OnEnable() override;
  void OnDisable() override;

 protected:
  template <typename T>
  static void DeclareJointFields(Fields<T>& f) {
    f.Field("connectedBody", static_cast<Ref<RigidBody> T::*>(&Joint::connectedBody))
        .Field("anchor", static_cast<Vector3 T::*>(&Joint::anchor))
        .Field("connectedAnchor", static_cast<Vector3 T::*>(&Joint::connectedAnchor))
        .Field("autoConfigureConnectedAnchor", static_cast<bool T::*>(&Joint::autoConfigureConnectedAnchor))
        .Field("enableCollision", static_cast<bool T::*>(&Joint::enableCollision))
        .Field("axis", static_cast<Vector3 T::*>(&Joint::axis));
  }

 private:
  friend class PhysicsWorld;
  physics_detail::JointRecord* record_ = nullptr;
};

// A ball joint with limits: twist about `axis` between lowTwistLimit and highTwistLimit, swing
// about `swingAxis` up to swing1Limit and about their cross product up to swing2Limit (degrees).
class CharacterJoint : public Joint {
  SNAKE_COMPONENT(CharacterJoint)
 public:
  Vector3 swingAxis{0, 1, 0};
  float lowTwistLimit = -20.0f;
  float highTwistLimit = 70.0f;
  float swing1Limit = 40.0f;
  float swing2Limit = 40.0f;
  static void DeclareFields(Fields<CharacterJoint>& f) {
    DeclareJointFields(f);
    f.Field("swingAxis", &CharacterJoint::swingAxis)
        .Field("lowTwistLimit", &CharacterJoint::lowTwistLimit)
        .Field("highTwistLimit", &CharacterJoint::highTwistLimit)
        .Field("swing1Limit", &CharacterJoint::swing1Limit)
        .Field("swing2Limit", &CharacterJoint::swing2Limit);
  }
};

// A hinge about `axis`, optionally limited to [minLimit, maxLimit] degrees.
class HingeJoint : public Joint {
  SNAKE_COMPONENT(HingeJoint)
 public:
  bool useLimits = false;
  float minLimit = -90.0f;
  float maxLimit = 90.0f;
  static void DeclareFields(Fields<HingeJoint>& f) {
    DeclareJointFields(f);
    f.Field("useLimits", &HingeJoint::useLimits)
        .Field("minLimit", &HingeJoint::minLimit)
        .Field("maxLimit", &HingeJoint::maxLimit);
  }
};

}  // namespace snake
