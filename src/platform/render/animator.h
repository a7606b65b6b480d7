// Plays named states on an object's parts, procedurally. A state poses the `targets`: each frame
// it gives every target a turn on top of its rest rotation, from the state's normalized time t
// (0 at the start, 1 at the end). A state runs for `stateLength` / `speed` seconds, then the
// animator goes back to "Idle", the one state of its own: the targets rest in the pose they had
// when the animator was created (or when it first played, for targets set after that).
//
// The game registers its states by name at install, and plays them by name:
//   Animator::RegisterState("Spin", [](const Animator& a, size_t target, float t) {
//     return Quaternion::AngleAxis(a.angle * t, a.axis);
//   });
//   animator->speed = 2;
//   animator->Play("Spin", 0, 0);   // layer 0, from the start
// Playing a state that no one registered, or on a layer other than 0, logs an error naming the
// object and the state and changes nothing.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/content/fields.h"
#include "platform/core/component.h"
#include "platform/math/quaternion.h"

namespace snake {

class Animator : public Component {
  SNAKE_COMPONENT(Animator)
 public:
  // The turn of target `index` (its place in `targets`) at normalized time t in [0, 1].
  using StatePose = std::function<Quaternion(const Animator& animator, size_t index, float t)>;

  std::vector<Ref<SceneObject>> targets;
  float angle = 50;      // degrees: how far the states turn the targets
  Vector3 axis{0, 0, 1};  // in each target's parent space
  float stateLength = 1;  // seconds of a state at speed 1
  float speed = 1;        // playback speed

  static void DeclareFields(Fields<Animator>& f);
  // A state of that name registered again plays the new pose from its next Play on.
  static void RegisterState(const std::string& name, StatePose pose);
  static bool HasState(const std::string& name);

  void OnCreate() override;
  void OnFrame() override;

  // Starts `state` on `layer` (only layer 0 exists) at normalized time t in [0, 1).
  void Play(const std::string& state, int layer = 0, float normalizedTime = 0);
  const std::string& CurrentState() const { return state_; }
  float NormalizedTime() const { return time_; }
  // Advances by dt seconds (the frame pass uses the frame time).
  void Advance(float dt);

 private:
  void CaptureRest();
  void Pose();

  std::string state_ = "Idle";
  const StatePose* pose_ = nullptr;  // null while idle
  float time_ = 0;
  std::vector<Quaternion> rest_;
};

}  // namespace snake
