/*
 * Drives the wings with a routine that runs for as long as isFlying holds. ToggleFever sets that
 * flag, starts Fly and shows or hides the model; Fly reads the flag before each beat and each
 * boost frame, so folding ends the routine at its next check, not at once. The level-lost and
 * level-won events both lead to the same folding.
 */
#include "food/wings_segment.h"

#include <algorithm>

#include "flow/level_controller.h"
#include "platform/core/clock.h"
#include "platform/core/event_log.h"
#include "platform/core/random.h"
#include "platform/input/input.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/animator.h"
#include "platform/render/particle_system.h"

namespace snake {

void WingsSegment::DeclareFields(Fields<WingsSegment>& f) {
  f.Field("isFlying", &WingsSegment::isFlying)
      .Field("_flyIntervalInSec", &WingsSegment::_flyIntervalInSec)
      .Field("_flyBoostDurationInSec", &WingsSegment::_flyBoostDurationInSec)
      .Field("_flyForce", &WingsSegment::_flyForce)
      .Field("_wings", &WingsSegment::_wings)
      .Field("_wingsPS", &WingsSegment::_wingsPS)
      .Field("_wingsAnim", &WingsSegment::_wingsAnim);
}

void WingsSegment::OnCreate() { wingBody_ = GetComponent<RigidBody>(); }

void WingsSegment::OnStart() {
  lostSub_ = LevelController::OnLevelLost.Subscribe([this](int level) { OnLevelEnded(level); });
  wonSub_ = LevelController::OnLevelWon.Subscribe([this](int level) { OnLevelEnded(level); });
}

// The subscribed handlers capture `this`, so they have to be removed before the component goes.
void WingsSegment::OnDestroy() {
  LevelController::OnLevelLost.Unsubscribe(lostSub_);
  LevelController::OnLevelWon.Unsubscribe(wonSub_);
}

RigidBody* WingsSegment::WingBody() const { return wingBody_.Get(); }

bool WingsSegment::ScreenPressed() { return Input::GetMouseButton(0) || Input::TouchCount() > 0; }

Vector3 WingsSegment::BoostForce() const {
  const RigidBody* body = wingBody_.Get();
  if (!body || !ScreenPressed()) return {};
  const float up = std::max(0.0f, Input::GetAxis("Vertical"));
  // Gravity points down, hence the minus: with gravity -10, mass 2, _flyForce 1.5 and the axis at
  // 0.5, the force is 15 upwards.
  return Vector3::Up() * (-Physics::Gravity().y * body->mass * _flyForce * up);
}

void WingsSegment::ToggleFever(bool isOn) {
  // Fly tests this flag first, so it must be set before the routine starts, or the routine would
  // end without a beat.
  isFlying = isOn;
  if (isOn) {
    // A beat still waiting out its interval from an earlier opening would beat beside the new one.
    StopRoutine(fly_);
    fly_ = StartRoutine(Fly());
    Release(Random::Int(kOpenFeathersMin, kOpenFeathersMax + 1));
  }
  if (SceneObject* wings = _wings.Get()) wings->Activate(isOn);
}

void WingsSegment::OnLevelEnded(int) { ToggleFever(false); }

void WingsSegment::Release(int feathers) {
  if (ParticleSystem* ps = _wingsPS.Get()) ps->Emit(feathers);
}

void WingsSegment::Flap() {
  EventLog::Emit("wings_flap");
  if (Animator* anim = _wingsAnim.Get()) {
    // The default boost of 0.02 s gives speed 10; a boost of 0.04 s gives 5.
    anim->speed = kFlapPlayback / _flyBoostDurationInSec;
    anim->Play("Flying", 0, 0);
  }
  Release(Random::Int(0, kFlapFeathersMax + 1));
}

Routine WingsSegment::Fly() {
  while (isFlying) {
    float boost = _flyBoostDurationInSec;
    // The press is read here once for the flap and again on each boost frame, so a press that
    // begins during the boost pushes without a flap.
    if (ScreenPressed()) Flap();
    // The boost acts from this frame on, for as many frames as its length covers.
    while (isFlying && boost > 0) {
      if (RigidBody* body = wingBody_.Get(); body && ScreenPressed()) {
        const Vector3 force = BoostForce();
        body->AddForce(force);
        EventLog::Emit("wings_boost", {{"force", force.y}, {"weight", -Physics::Gravity().y * body->mass}});
      }
      // At 60 frames a second a boost of 0.02 s covers two frames: about 0.003 s is left after the
      // first, and the second takes it below zero.
      boost -= Clock::FrameTime();
      co_await NextFrame{};
    }
    // The wait begins after the boost, so two beats lie the interval plus the boost's frames
    // apart.
    co_await Seconds{_flyIntervalInSec};
  }
}

}  // namespace snake
