// The cohort switch-board: which snake is built, which scenery shows, how the joystick looks and,
// for "AdFS", the interstitial pacing; then the menu shows the snake it built. Runs once per scene
// start, after the level and skins.
#include "flow/cohort.h"
#include "flow/level_controller.h"
#include "flow/progress_keys.h"
#include "platform/content/content.h"
#include "platform/core/log.h"
#include "platform/publisher/publisher.h"
#include "platform/render/camera.h"
#include "platform/store/store.h"
#include "platform/ui/fading_group.h"
#include "platform/ui/joystick.h"
#include "platform/ui/ui_transform.h"
#include "snake/snake_controller.h"
#include "snake/snake_controller_vertical.h"
#include "ui/ui_manager.h"

namespace snake {
namespace {

void HideJoystick(Scene& scene) {
  Joystick* joystick = scene.FindSingleton<Joystick>();
  if (!joystick) return;
  if (auto* rect = joystick->Object().GetComponent<UiTransform>()) rect->SetSize({150, 150});
  if (auto* group = joystick->Object().GetComponent<FadingGroup>()) group->alpha = 0;
}

void ShowNewEnvironmentFor(SceneObject& newEnvironment, int level) {
  for (int i = 0; i < newEnvironment.ChildCount(); ++i) newEnvironment.Child(i).Activate(false);
  int index = (level / 5) % 3;
  if (index < newEnvironment.ChildCount()) newEnvironment.Child(index).Activate(true);
}

}  // namespace

void LevelController::ABTesting() {
  if (!cohortNameChecked_) {
    cohortNameChecked_ = true;
    cohort::WarnIfUnknown();
  }
  const std::string& c = cohort::Name();
  bool horizontal = false;
  if (c == cohort::kEnvironment) {
    ShowObject(OldEnvironment, false);
    ShowObject(NewEnvironment, true);
    if (SceneObject* env = NewEnvironment.Get()) ShowNewEnvironmentFor(*env, Level);
    horizontal = true;
  } else if (c == cohort::kAdFS) {
    if (!Adfrequency) {
      Adfrequency = true;
      Publisher::Get().SetInterstitialConditions({45, 45, 3, -1});
    }
    ShowObject(OldEnvironment, true);
    ShowObject(NewEnvironment, false);
    horizontal = true;
  } else if (c != cohort::kOldControl && c != cohort::kLevelEnd && c != cohort::kFeverHelix) {
    HideJoystick(GetScene());
  }

  if (horizontal) {
    // The camera stays where it is in the world while the horizontal snake plays.
    if (Camera* cam = mainCam.Get()) cam->GetTransform().Detach();
    if (SnakeController* sc = SC.Get()) sc->InitializeSnake(true, true);
  } else {
    ShowObject(OldEnvironment, true);
    ShowObject(NewEnvironment, false);
    SceneObject* spawn = verticalSpawn.Get();
    if (headVertical.IsSet() && spawn) {
      SceneObject& snakeObject =
          Spawn(headVertical, spawn->GetTransform().Position(), spawn->GetTransform().Rotation());
      SCV = snakeObject.GetComponent<SnakeControllerVertical>();
      if (SnakeControllerVertical* scv = SCV.Get()) {
        scv->segments = Store::GetInt(keys::kStartSegments);
        scv->InitializeSnake(true);
      }
    }
    if (SnakeController* sc = SC.Get()) GetScene().Destroy(sc->Object());
    SC = nullptr;
  }
  ShowBuiltSnakeInMenu();
}

// The switch-board's last step, the one place where the menu is refreshed for the snake just
// built: its start length, price and the gold, and in the incremental cohorts the upgrade buttons.
void LevelController::ShowBuiltSnakeInMenu() {
  UpdatePricesGold();
  if (cohort::IsIncremental())
    if (UIManager* ui = _uiManager.Get()) ui->UpdateIncrementalButtons();
}

}  // namespace snake
