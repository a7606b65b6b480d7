#include "flow/install_game.h"

#include "flow/level_controller.h"
#include "flow/level_type.h"
#include "food/install_food.h"
#include "level/install_level.h"
#include "platform/content/fields.h"
#include "platform/ui/button_actions.h"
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

  // The operations that interface buttons are bound to in content.
  ButtonActions::Register<LevelController>("NextLevel", &LevelController::NextLevel);
  ButtonActions::Register<LevelController>("Restart", &LevelController::Restart);
  ButtonActions::Register<LevelController>("NoThankYouBtn", &LevelController::NoThankYouBtn);
  ButtonActions::Register<LevelController>("SkipLevel", &LevelController::SkipLevel);
  ButtonActions::Register<LevelController>("RestartInGame", &LevelController::RestartInGame);
  ButtonActions::Register<LevelController>("BuyLength", &LevelController::BuyLength);
  ButtonActions::Register<LevelController>("BuyLengthWithAd", &LevelController::BuyLengthWithAd);
  ButtonActions::Register<LevelController>("ExtraLengthAd", &LevelController::ExtraLengthAd);
  ButtonActions::Register<LevelController>("GetBonus", &LevelController::GetBonus);
  ButtonActions::Register<LevelController>("GetIt", &LevelController::GetIt);
  ButtonActions::Register<LevelController>("LoseIt", &LevelController::LoseIt);
  ButtonActions::Register<LevelController>("ChangeSkin", &LevelController::ChangeSkin);
  ButtonActions::Register<UIManager>("NoThankYouBtn", &UIManager::NoThankYouBtn);
  ButtonActions::Register<UIManager>("SkipLevel", &UIManager::SkipLevel);
  ButtonActions::Register<UIManager>("BuyLength", &UIManager::BuyLength);
  ButtonActions::Register<UIManager>("OpenSettings", &UIManager::OpenSettings);
  ButtonActions::Register<UIManager>("CloseSettings", &UIManager::CloseSettings);
  ButtonActions::Register<UIManager>("PrivacyPolicy", &UIManager::PrivacyPolicy);
  ButtonActions::Register<UIManager>("BuyIncrementalLength", &UIManager::BuyIncrementalLength);
  ButtonActions::Register<UIManager>("BuyIncrementalFever", &UIManager::BuyIncrementalFever);
  ButtonActions::Register<UIManager>("BuyIncrementalFruits", &UIManager::BuyIncrementalFruits);
}

}  // namespace snake
