#include "flow/install_game.h"

#include "flow/level_controller.h"
#include "flow/level_type.h"
#include "food/install_food.h"
#include "level/install_level.h"
#include "platform/content/fields.h"
#include "platform/ui/button_actions.h"
#include "snake/segment_vertical.h"
#include "snake/snake_controller.h"
#include "snake/snake_controller_vertical.h"
#include "ui/sound_controller.h"

namespace snake {

void InstallGame() {
  ComponentRegistry::Register<LevelController>();
  ComponentRegistry::Register<LevelType>();
  ComponentRegistry::Register<SnakeController>();
  ComponentRegistry::Register<SnakeControllerVertical>();
  ComponentRegistry::Register<SegmentVertical>();
  ComponentRegistry::Register<SoundController>();
  InstallLevel();
  InstallFood();

  // The operations that interface buttons are bound to in content.
  ButtonActions::Register<LevelController>("NextLevel", &LevelController::NextLevel);
  ButtonActions::Register<LevelController>("Restart", &LevelController::Restart);
  ButtonActions::Register<LevelController>("NoThankYouBtn", &LevelController::NoThankYouBtn);
  ButtonActions::Register<LevelController>("SkipLevel", &LevelController::SkipLevel);
  ButtonActions::Register<LevelController>("RestartInGame", &LevelController::RestartInGame);
}

}  // namespace snake
