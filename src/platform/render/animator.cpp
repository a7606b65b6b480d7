/*
 * Turns an object's targets by a named pose function over normalized time. The poses live in one
 * map shared by the animators; Play looks one up and keeps a pointer into the map, then each frame
 * Advance moves the time on and Pose writes rest rotation times turn to each target. At the end
 * the pose pointer becomes null and a last Pose puts the targets back at rest.
 */
#include "platform/render/animator.h"

#include <algorithm>
#include <map>

#include "platform/core/clock.h"
#include "platform/core/log.h"
#include "platform/math/functions.h"

namespace snake {

namespace {

constexpr const char* kIdle = "Idle";

// A map, so that a playing animator's pointer to its state's pose stays valid as others register.
std::map<std::string, Animator::StatePose>& States() {
  static std::map<std::string, Animator::StatePose> states;
  return states;
}

}  // namespace

void Animator::DeclareFields(Fields<Animator>& f) {
  f.Field("targets", &Animator::targets)
      .Field("angle", &Animator::angle)
      .Field("axis", &Animator::axis)
      .Field("stateLength", &Animator::stateLength)
      .Field("speed", &Animator::speed);
}

void Animator::RegisterState(const std::string& name, StatePose pose) { States()[name] = std::move(pose); }

bool Animator::HasState(const std::string& name) { return States().count(name) > 0; }

void Animator::OnCreate() { CaptureRest(); }

void Animator::CaptureRest() {
  rest_.clear();
  // A missing target still gets an entry, so that rest_ and targets stay matched by index.
  for (const Ref<SceneObject>& target : targets)
    rest_.push_back(target ? target->GetTransform().LocalRotation() : Quaternion{});
}

void Animator::OnFrame() { Advance(Clock::FrameTime()); }

void Animator::Play(const std::string& state, int layer, float normalizedTime) {
  auto found = States().find(state);
  if (state != kIdle && found == States().end()) {
    Log::Error("Animator on " + Object().Path() + ": no state \"" + state + "\"");
    return;
  }
  if (layer != 0) {
    Log::Error("Animator on " + Object().Path() + ": no layer " + std::to_string(layer));
    return;
  }
  if (rest_.size() != targets.size()) CaptureRest();
  state_ = state;
  pose_ = state == kIdle ? nullptr : &found->second;
  time_ = Clamp01(normalizedTime);
  Pose();
}

void Animator::Advance(float dt) {
  if (!pose_) return;
  // With speed 2 and stateLength 1, a dt of 0.1 adds 0.2, so the state lasts half a second. The
  // floor on stateLength keeps a zero length from dividing by zero.
  time_ += dt * speed / std::max(stateLength, 1e-4f);
  if (time_ >= 1) {
    state_ = kIdle;
    pose_ = nullptr;
    time_ = 0;
  }
  Pose();
}

void Animator::Pose() {
  for (size_t i = 0; i < targets.size() && i < rest_.size(); ++i) {
    SceneObject* target = targets[i].Get();
    if (!target) continue;
    target->GetTransform().SetLocalRotation(pose_ ? rest_[i] * (*pose_)(*this, i, time_) : rest_[i]);
  }
}

}  // namespace snake
