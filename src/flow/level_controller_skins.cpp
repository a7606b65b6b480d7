// Skins: in the cohort "Skins" each won level fills a bar towards one target skin by a quarter; a
// full bar is got by a video or let go, and either way a new target is drawn and the level
// advances. Unlocked skins (progress exactly 1.0) are cycled with the skin button. The skin
// state is loaded in every cohort and the equipped skin is worn on the snake's body tube.
#include <algorithm>
#include <string>
#include <vector>

#include "flow/cohort.h"
#include "flow/level_controller.h"
#include "flow/progress_keys.h"
#include "flow/skin_progress.h"
#include "platform/core/log.h"
#include "platform/publisher/publisher.h"
#include "platform/render/material.h"
#include "platform/render/material_library.h"
#include "platform/render/mesh_renderer.h"
#include "platform/spline/tube_generator.h"
#include "platform/store/store.h"
#include "snake/snake_controller.h"
#include "snake/snake_controller_vertical.h"
#include "ui/ui_manager.h"

namespace snake {
namespace {

using skin_progress::DrawTarget;
using skin_progress::IsSkin;
using skin_progress::kUnlocked;
constexpr float kProgressPerWin = 0.25f;

}  // namespace

void LevelController::LoadSkins() {
  curSkin = Store::GetInt(keys::kCurSkin);
  equippedSkin = Store::GetInt(keys::kEquippedSkin);
  for (size_t i = 0; i < skins.size(); ++i) skins[i] = Store::GetFloat(skin_progress::Key(static_cast<int>(i)));
  if (UIManager* ui = _uiManager.Get()) ui->SetUpSkins();
  WearSkin();
}

// A full bar stays full: passed by with next, it offers the skin again at the following win
// instead of running past 1.0 into a value that is neither locked nor unlocked. With no target
// left the bar is still refreshed, which leaves the win screen only its way on.
void LevelController::AddSkinProgress() {
  if (IsSkin(curSkin)) {
    float& progress = skins[static_cast<size_t>(curSkin)];
    progress = std::min(progress + kProgressPerWin, kUnlocked);
  }
  if (UIManager* ui = _uiManager.Get()) ui->UpdateSkinBar();
}

void LevelController::GetIt() {
  Ref<LevelController> self(this);
  Publisher::Get().ShowRewardedVideo([self](bool watched) {
    if (LevelController* lc = self.Get()) lc->RewardedSkinCallback(watched);
  });
}

void LevelController::RewardedSkinCallback(bool watched) {
  if (!watched) {
    Log::Message("YouStopped");
    return;
  }
  if (IsSkin(curSkin)) {
    Store::SetFloat(skin_progress::Key(curSkin), kUnlocked);
    Store::SetInt(keys::kEquippedSkin, curSkin);
  }
  Store::SetInt(keys::kCurSkin, DrawTarget());
  Store::Save();
  NextLevel();
}

// The declined skin is full in memory, so it is not drawn again as the next target; its stored
// progress goes back to 0 and it counts as locked after the reload. NextLevel's saves keep both.
void LevelController::LoseIt() {
  const int next = DrawTarget();
  if (IsSkin(curSkin)) Store::SetFloat(skin_progress::Key(curSkin), 0.0f);
  Store::SetInt(keys::kCurSkin, next);
  NextLevel();
}

void LevelController::ChangeSkin() {
  std::vector<int> unlocked = skin_progress::Unlocked();
  if (unlocked.empty()) return;
  auto worn = std::find(unlocked.begin(), unlocked.end(), Store::GetInt(keys::kEquippedSkin));
  equippedSkin = worn == unlocked.end() || worn + 1 == unlocked.end() ? unlocked.front() : *(worn + 1);
  Store::SetInt(keys::kEquippedSkin, equippedSkin);
  Store::Save();
  WearSkin();
}

// Only the horizontal snake wears skins: the vertical snake keeps its own look, so in its cohorts
// the equipped skin changes nothing on screen.
void LevelController::WearSkin() {
  SnakeController* sc = SC.Get();
  if (!sc || !IsSkin(equippedSkin)) return;
  const auto skin = static_cast<size_t>(equippedSkin);
  if (skin >= snakeSkins.size() || skin >= snakeColors.size()) return;
  sc->WearSkin(snakeSkins[skin], snakeColors[skin]);
}

}  // namespace snake
