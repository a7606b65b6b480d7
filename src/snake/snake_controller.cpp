#include "snake/snake_controller.h"

#include "platform/core/log.h"

namespace snake {

// The horizontal snake's body, steering and contacts are not built yet: its cohorts start with the
// snake as placed in the scene and say so in the log.
void SnakeController::InitializeSnake(bool, bool) {
  Log::Message("the horizontal snake is not built yet; cohort plays with the snake as placed");
}

void SnakeController::TeleportCamera() {}

}  // namespace snake
