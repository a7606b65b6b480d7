// The wings on the first body segment of either snake. The fever gauge opens them when fever
// starts and folds them when it ends; they fold by themselves when the level is won or lost. While
// they are open they beat once every `_flyIntervalInSec`: if the player is holding the screen, the
// wings flap (the animator's "Flying" state and a few feathers) and, for `_flyBoostDurationInSec`,
// push the segment's own body upwards with `_flyForce` times its weight, scaled by how far the
// joystick is pushed up. Pushing down gives no force; not touching gives neither force nor flap,
// but the beat goes on.
//
// One beat per interval: folding and opening the wings again within an interval replaces the
// waiting beat instead of starting a second one beside it.
//
// Content shape: on the wings-segment template, beside the segment's rigid body; `_wings` is the
// wings model (hidden until fever), `_wingsPS` the feathers, `_wingsAnim` the wings' animator.
#pragma once

#include "platform/content/fields.h"
#include "platform/core/event.h"
#include "platform/core/routine.h"
#include "platform/core/scene.h"

namespace snake {

class Animator;
class ParticleSystem;
class RigidBody;

class WingsSegment : public Component {
  SNAKE_COMPONENT(WingsSegment)
 public:
  bool isFlying = false;
  float _flyIntervalInSec = 1;          // seconds between two beats
  float _flyBoostDurationInSec = 0.02f;  // seconds one boost lasts
  float _flyForce = 0;                  // boost strength, as a multiple of the wing body's weight
  Ref<SceneObject> _wings;
  Ref<ParticleSystem> _wingsPS;
  Ref<Animator> _wingsAnim;

  // Feathers released when the wings open (12 to 23) and on each flap (0 to 2).
  static constexpr int kOpenFeathersMin = 12, kOpenFeathersMax = 23;
  static constexpr int kFlapFeathersMax = 2;
  // The flap lasts 0.2 s of animation per second of boost: the animator plays at 0.2 / boost.
  static constexpr float kFlapPlayback = 0.2f;

  static void DeclareFields(Fields<WingsSegment>& f);

  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

  // Opens (fever on) or folds the wings.
  void ToggleFever(bool isOn);

  // The screen counts as pressed while the primary mouse button is held or a touch is down.
  static bool ScreenPressed();
  // The upward force one boost frame asks for now (zero when the screen is not pressed).
  Vector3 BoostForce() const;
  RigidBody* WingBody() const;

 private:
  Routine Fly();
  void Flap();
  void OnLevelEnded(int level);
  void Release(int feathers);

  Ref<RigidBody> wingBody_;
  RoutineHandle fly_;
  Subscription lostSub_, wonSub_;
};

}  // namespace snake
