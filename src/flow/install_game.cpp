#include "flow/install_game.h"

#include "flow/cohort.h"
#include "flow/level_controller.h"
#include "flow/level_type.h"
#include "food/install_food.h"
#include "level/install_level.h"
#include "platform/content/fields.h"
#include "platform/ui/way_forward.h"
#include "presentation/install_presentation.h"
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
  InstallPresentation();

  // Input drives play while the level is not won and its snake lives (before the start, the first
  // touch starts it); elsewhere a button must be there to press.
  WayForward::SetPlayTest([](Scene&) {
    LevelController* lc = Singleton<LevelController>::Instance();
    if (!lc || lc->levelFinished) return false;
    if (SnakeControllerVertical* scv = lc->SCV.Get()) return !scv->isDead;
    if (SnakeController* sc = lc->SC.Get()) return !sc->isDead;
    return false;
  });
}

}  // namespace snake
