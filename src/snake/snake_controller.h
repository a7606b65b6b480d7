// The older horizontal snake, placed in the scene and played in two cohorts. The level controller
// reads its start length at every scene start (a length of 0 means damaged progress), and either
// builds it or, in every other cohort, destroys it in favour of the vertical snake.
#pragma once

#include "platform/content/fields.h"
#include "platform/core/scene.h"

namespace snake {

class SnakeController : public Component {
  SNAKE_COMPONENT(SnakeController)
 public:
  int segments = 2;
  bool isDead = false;

  static void DeclareFields(Fields<SnakeController>& f) {
    f.Field("segments", &SnakeController::segments).Field("isDead", &SnakeController::isDead);
  }

  void InitializeSnake(bool updateCam, bool freeze);
  void TeleportCamera();
};

}  // namespace snake
