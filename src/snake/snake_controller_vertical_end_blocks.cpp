// The numbered blocks of the end run: each unit of a block's number costs the snake one segment,
// one unit on first touch and one more each time the snake has pushed the block for its push
// time. The snake stops on the first block it meets with three segments or fewer, which wins the
// level with the multiplier of the zone holding that block.
#include <cmath>

#include "flow/level_controller.h"
#include "level/collision_layers.h"
#include "level/end_bonus.h"
#include "level/end_level_obstacle.h"
#include "platform/core/clock.h"
#include "platform/core/scene.h"
#include "platform/math/functions.h"
#include "platform/physics/collision.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/camera.h"
#include "snake/snake_controller_vertical.h"

namespace snake {
namespace {

// The block behind a contact, when it is a numbered one the snake plays against: a block whose
// startValue is 0 is left alone entirely (never eaten, pushed or finished on).
EndLevelObstacle* NumberedBlock(const Collision& other) {
  if (other.layer != layers::kEndBlock || !other.object) return nullptr;
  EndLevelObstacle* block = other.object->GetComponent<EndLevelObstacle>();
  return block && block->startValue > 0 ? block : nullptr;
}

// One unit of `block` eaten: the last segment goes and the block counts down, gone at 0.
void EatBlockUnit(SnakeControllerVertical& snake, EndLevelObstacle& block) {
  snake.RemoveSegments(snake.segments - 1);
  snake.endLevelTimer = 0;
  block.value -= 1;
  block.UpdateColor();
  block.ShowNumber(block.value);
  if (block.value <= 0) block.GetScene().Destroy(block.Object());
}

// The snake stops at `block`: the level is won with the enclosing zone's multiplier. Setting
// isDead ends the run's motion.
void FinishAtBlock(SnakeControllerVertical& snake, EndLevelObstacle& block) {
  snake.isDead = true;
  const EndBonus* zone = block.Object().GetComponentInParent<EndBonus>();
  if (LevelController* lc = snake.LC.Get()) lc->FinishLevel(zone ? zone->xMult : 1);
}

}  // namespace

void SnakeControllerVertical::OnEndBlockBegin(const Collision& other) {
  EndLevelObstacle* block = NumberedBlock(other);
  if (!block || isDead) return;
  if (segments - 1 <= 2) {
    FinishAtBlock(*this, *block);
  } else {
    EatBlockUnit(*this, *block);
  }
}

void SnakeControllerVertical::OnEndBlockStay(const Collision& other) {
  EndLevelObstacle* block = NumberedBlock(other);
  if (!block || isDead) return;
  const float step = Clock::StepTime();
  Transform& blockTransform = block->GetTransform();
  if (RigidBody* rb = RB.Get()) {
    // Draws the head to the block's depth, so it pushes the block square on.
    const float dz = (blockTransform.Position().z - GetTransform().Position().z) / 2;
    rb->AddForce({0, 0, dz}, ForceMode::VelocityChange);
  }
  endLevelTimeStep = 0.5f / std::pow(static_cast<float>(block->startValue), 0.75f);
  if (endLevelTimer < endLevelTimeStep) {
    endLevelTimer += step;
    blockTransform.SetPosition(blockTransform.Position() + Vector3{step * endLevelTimeStep, 0, 0});
  } else if (segments - 1 > 2) {
    EatBlockUnit(*this, *block);
  } else {
    FinishAtBlock(*this, *block);
  }
}

Vector3 SnakeControllerVertical::CutTailThrow(Vector3 at) const {
  const Camera* cam = mainCamera.Get();
  if (lType != 2 || !cam) return {};
  return {0, 0, Sign(at.z - cam->GetTransform().Position().z)};
}

}  // namespace snake
