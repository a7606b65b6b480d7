// The horizontal snake's contact rules: every solid but the snake itself counts as ground for the
// touch flags (the surfaces the vertical snake ignores included); the course-end gate finishes the
// level with multiplier 1 and brakes the head; checkpoints are remembered; cutting volumes cut.
// There is no end run. While the body is in the air a light pulse repeats.
#include "flow/level_controller.h"
#include "level/collision_layers.h"
#include "platform/haptics/haptics.h"
#include "platform/physics/collision.h"
#include "platform/physics/rigid_body.h"
#include "snake/snake_controller.h"
#include "ui/sound_controller.h"

namespace snake {

namespace {
constexpr float kGateDrag = 1000;
constexpr int kCourseEndMultiplier = 1;
}  // namespace

void SnakeController::NoteContact(int id, int otherLayer) {
  if (otherLayer == layers::kSnake) return;
  if (id >= 0 && static_cast<size_t>(id) < isTouching.size()) isTouching[static_cast<size_t>(id)] = true;
}

void SnakeController::OnContactBegin(const Collision& other) { NoteContact(0, other.layer); }

void SnakeController::OnContactStay(const Collision& other) { NoteContact(0, other.layer); }

void SnakeController::OnVolumeEnter(const Collision& other) {
  LevelController* lc = LC.Get();
  if (other.layer == layers::kGate) {
    if (RigidBody* rb = RB.Get()) rb->drag = kGateDrag;
    if (lc) lc->FinishLevel(kCourseEndMultiplier);
  } else if (other.layer == layers::kCheckpoint) {
    if (lc && other.object) lc->checkPoint = other.object;
  } else if (other.layer == layers::kBlade) {
    RemoveSegments(1);
  }
}

void SnakeController::Death(bool isfall) {
  if (isDead) return;
  isDead = true;
  if (LevelController* lc = LC.Get()) lc->Death(isfall);
}

Routine SnakeController::HapticRoutine() {
  for (;;) {
    LevelController* lc = LC.Get();
    const bool finished = lc && lc->levelFinished;
    if (!finished && vibrate && SoundController::soundOn && !isDead) Haptics::LightImpact();
    co_await Seconds{0.2};
  }
}

}  // namespace snake
