#include "platform/render/animator.h"

#include <cmath>

#include "platform/core/clock.h"
#include "platform/core/log.h"
#include "platform/math/functions.h"

namespace snake {

void Animator::DeclareFields(Fields<Animator>& f) {
  f.Field("flapTargets", &Animator::flapTargets)
      .Field("flapAngle", &Animator::flapAngle)
      .Field("flapAxis", &Animator::flapAxis)
      .Field("stateLength", &Animator::stateLength)
      .Field("speed", &Animator::speed);
}

void Animator::OnCreate() {
  rest_.clear();
  for (const Ref<SceneObject>& target : flapTargets)
    rest_.push_back(target ? target->GetTransform().LocalRotation() : Quaternion{});
}

void Animator::OnFrame() { Advance(Clock::FrameTime()); }

void Animator::Play(const std::string& state, int layer, float normalizedTime) {
  if (state != "Idle" && state != "Flying") {
    Log::Error("Animator on " + Object().Path() + ": no state \"" + state + "\"");
    return;
  }
  if (layer != 0) {
    Log::Error("Animator on " + Object().Path() + ": no layer " + std::to_string(layer));
    return;
  }
  state_ = state;
  time_ = Clamp01(normalizedTime);
  Pose();
}

void Animator::Advance(float dt) {
  if (state_ == "Idle") return;
  time_ += dt * speed / std::max(stateLength, 1e-4f);
  if (time_ >= 1) {
    state_ = "Idle";
    time_ = 0;
  }
  Pose();
}

void Animator::Pose() {
  float lift = state_ == "Flying" ? std::sin(time_ * kPi) : 0.0f;  // out and back once
  for (size_t i = 0; i < flapTargets.size() && i < rest_.size(); ++i) {
    SceneObject* target = flapTargets[i].Get();
    if (!target) continue;
    float side = i % 2 == 0 ? 1.0f : -1.0f;
    target->GetTransform().SetLocalRotation(rest_[i] * Quaternion::AngleAxis(side * flapAngle * lift, flapAxis));
  }
}

}  // namespace snake
