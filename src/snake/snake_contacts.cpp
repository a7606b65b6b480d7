// The vertical snake's contact rules: ground contact sets the touch flags the motion reads,
// cutting volumes cut the snake, the gate, the final finish and checkpoints mark the course, and a
// fall or a cut too far forward loses the run. While the body is in the air a light pulse repeats.
#include <cmath>

#include "flow/level_controller.h"
#include "level/collision_layers.h"
#include "platform/core/clock.h"
#include "platform/haptics/haptics.h"
#include "platform/input/input.h"
#include "platform/math/functions.h"
#include "platform/physics/collision.h"
#include "platform/physics/rigid_body.h"
#include "snake/snake_controller_vertical.h"
#include "ui/sound_controller.h"

namespace snake {

void SnakeControllerVertical::NoteContact(int id, int otherLayer) {
  if (otherLayer == layers::kSnake || otherLayer == layers::kNotGround) return;
  if (id >= 0 && static_cast<size_t>(id) < isTouching.size()) isTouching[static_cast<size_t>(id)] = true;
}

void SnakeControllerVertical::OnContactBegin(const Collision& other) {
  NoteContact(0, other.layer);
  OnEndBlockBegin(other);
}

void SnakeControllerVertical::OnContactStay(const Collision& other) {
  NoteContact(0, other.layer);
  OnEndBlockStay(other);
}

void SnakeControllerVertical::OnVolumeEnter(const Collision& other) {
  LevelController* lc = LC.Get();
  SceneObject* volume = other.object;
  if (other.layer == layers::kGate && volume) {
    if (lType != 0) {
      if (RigidBody* rb = RB.Get()) rb->drag = 1000;
      if (lc) lc->FinishLevel(1);
    } else {
      // The end run begins: the snake runs on by itself at the gate's height.
      float x = Input::TouchCount() > 0 ? Input::GetTouch(0).position.x : Input::MousePosition().x;
      prevTouchPos = RoundHalfEven(x);
      lType = 2;
      endLevelY = volume->GetTransform().Position().y + 0.122f;
      if (lc) lc->DisableSkipBtn();
    }
  }
  if (other.layer == layers::kFinalFinish) {
    if (RigidBody* rb = RB.Get()) rb->drag = 1000;
    if (lc) lc->FinishLevel(10);
  }
  if (other.layer == layers::kCheckpoint && volume && lc) lc->checkPoint = volume;
  if (other.layer == layers::kBlade) RemoveSegments(1);
}

void SnakeControllerVertical::Death(bool isfall) {
  if (isDead) return;
  isDead = true;
  if (LevelController* lc = LC.Get()) lc->Death(isfall);
}

Routine SnakeControllerVertical::HapticRoutine() {
  for (;;) {
    LevelController* lc = LC.Get();
    bool finished = lc && lc->levelFinished;
    if (!finished && vibrate && SoundController::soundOn && !isDead) Haptics::LightImpact();
    co_await Seconds{0.2};
  }
}

}  // namespace snake
