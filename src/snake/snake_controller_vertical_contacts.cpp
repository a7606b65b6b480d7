// The vertical snake's contact rules: ground contact (every layer but the snake's own and the
// not-ground one) sets the touch flags the motion reads, cutting volumes cut the snake, and the
// gate, the final finish and checkpoints mark the course. At a flat course's gate the end run
// begins.
#include "flow/level_controller.h"
#include "food/fever_bar.h"
#include "level/collision_layers.h"
#include "platform/input/input.h"
#include "platform/math/functions.h"
#include "platform/physics/collision.h"
#include "platform/physics/rigid_body.h"
#include "snake/snake_controller_vertical.h"

namespace snake {

bool SnakeControllerVertical::CountsAsGround(int layer) const {
  return layer != layers::kSnake && layer != layers::kNotGround;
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
      if (RigidBody* rb = RB.Get()) rb->drag = kFinishDrag;
      if (lc) lc->FinishLevel(1);
    } else {
      // The end run begins: the snake runs on by itself at the gate's height.
      float x = Input::TouchCount() > 0 ? Input::GetTouch(0).position.x : Input::MousePosition().x;
      prevTouchPos = RoundHalfEven(x);
      lType = 2;
      endLevelY = volume->GetTransform().Position().y + 0.122f;
      if (lc) lc->DisableSkipBtn();
      // The gauge is searched among active objects: without fever it is switched off.
      if (FeverBar* gauge = GetScene().FindFirst<FeverBar>()) gauge->StopFeverEndOfLevel();
    }
  }
  if (other.layer == layers::kFinalFinish) {
    if (RigidBody* rb = RB.Get()) rb->drag = kFinishDrag;
    if (lc) lc->FinishLevel(10);
  }
  if (other.layer == layers::kCheckpoint && volume && lc) lc->checkPoint = volume;
  if (other.layer == layers::kBlade) RemoveSegments(1);
}

}  // namespace snake
