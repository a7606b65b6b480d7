// The horizontal snake's contact rules: every solid but the snake itself counts as ground for the
// touch flags (the surfaces the vertical snake ignores included); the course-end gate finishes the
// level with multiplier 1 and brakes the head; checkpoints are remembered; cutting volumes cut.
// There is no end run.
#include "flow/level_controller.h"
#include "level/collision_layers.h"
#include "platform/physics/collision.h"
#include "platform/physics/rigid_body.h"
#include "snake/snake_controller.h"

namespace snake {

namespace {
constexpr int kCourseEndMultiplier = 1;
}  // namespace

void SnakeController::OnContactBegin(const Collision& other) { NoteContact(0, other.layer); }

void SnakeController::OnContactStay(const Collision& other) { NoteContact(0, other.layer); }

void SnakeController::OnVolumeEnter(const Collision& other) {
  LevelController* lc = LC.Get();
  if (other.layer == layers::kGate) {
    if (RigidBody* rb = RB.Get()) rb->drag = kFinishDrag;
    if (lc) lc->FinishLevel(kCourseEndMultiplier);
  } else if (other.layer == layers::kCheckpoint) {
    if (lc && other.object) lc->checkPoint = other.object;
  } else if (other.layer == layers::kBlade) {
    RemoveSegments(1);
  }
}

}  // namespace snake
