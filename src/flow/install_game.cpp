#include "flow/install_game.h"

#include "flow/cohort.h"
#include "flow/level_controller.h"
#include "flow/level_type.h"
#include "food/install_food.h"
#include "level/install_level.h"
#include "platform/content/fields.h"
#include "snake/segment.h"
#include "snake/segment_vertical.h"
#include "snake/snake_controller.h"
#include "snake/snake_controller_vertical.h"
#include "ui/incremental_manager.h"
#include "ui/localization.h"
#include "ui/sound_controller.h"
#include "ui/ui_manager.h"

namespace snake {

void InstallGame() {
  cohort::RegisterCohorts();
  ComponentRegistry::Register<LevelController>();
  ComponentRegistry::Register<LevelType>();
  ComponentRegistry::Register<SnakeController>();
  ComponentRegistry::Register<SnakeControllerVertical>();
  ComponentRegistry::Register<SegmentVertical>();
  ComponentRegistry::Register<Segment>();
  ComponentRegistry::Register<SoundController>();
  ComponentRegistry::Register<UIManager>();
  ComponentRegistry::Register<IncrementalManager>();
  ComponentRegistry::Register<Localization>();
  InstallLevel();
  InstallFood();
}

}  // namespace snake
