// Plays named states on an object's parts, procedurally. A state runs for its length divided by
// the playback speed, then the animator goes back to "Idle". Known states:
//   "Idle"    the targets rest in the pose they had when the animator was created;
//   "Flying"  one flap: each target turns about `flapAxis` out to `flapAngle` degrees and back,
//             the second, fourth ... target the other way (a pair of wings).
// Playing an unknown state logs an error naming the object and the state, and changes nothing.
#pragma once

#include <string>
#include <vector>

#include "platform/content/fields.h"
#include "platform/core/component.h"
#include "platform/math/quaternion.h"

namespace snake {

class Animator : public Component {
  SNAKE_COMPONENT(Animator)
 public:
  std::vector<Ref<SceneObject>> flapTargets;
  float flapAngle = 50;              // degrees at the top of the flap
  Vector3 flapAxis{0, 0, 1};
  float stateLength = 1;             // seconds of a state at speed 1
  float speed = 1;                   // playback speed

  static void DeclareFields(Fields<Animator>& f);
  void OnCreate() override;
  void OnFrame() override;

  // Starts `state` on `layer` (only layer 0 exists) at normalized time t in [0, 1).
  void Play(const std::string& state, int layer = 0, float normalizedTime = 0);
  const std::string& CurrentState() const { return state_; }
  float NormalizedTime() const { return time_; }
  // Advances by dt seconds (the frame pass uses the frame time).
  void Advance(float dt);

 private:
  void Pose();

  std::string state_ = "Idle";
  float time_ = 0;
  std::vector<Quaternion> rest_;
};

}  // namespace snake
