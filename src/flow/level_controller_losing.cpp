// Losing, skipping and restarting: the loss screen with its overlay, the choice between restart
// and skip, the respawn at the last checkpoint after a fall, the skip by rewarded video, and the
// restart from inside a level. The failure streak decides when the skip is offered.
#include <string>

#include "flow/cohort.h"
#include "flow/level_controller.h"
#include "flow/progress_keys.h"
#include "platform/core/clock.h"
#include "platform/core/event_log.h"
#include "platform/core/log.h"
#include "platform/math/saturating.h"
#include "platform/physics/rigid_body.h"
#include "platform/publisher/publisher.h"
#include "platform/store/store.h"
#include "platform/ui/fading_group.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "snake/snake_controller.h"
#include "snake/snake_controller_vertical.h"

namespace snake {
namespace {

Image* OverlayImage(const Ref<SceneObject>& bg) {
  SceneObject* o = bg.Get();
  return o ? o->GetComponent<Image>() : nullptr;
}

void SetStep(const Ref<SceneObject>& bg, float step) {
  if (Image* image = OverlayImage(bg)) image->Material().SetFloat("_Step", step);
}

// The horizontal snake back at the checkpoint, lying straight behind it along world x and at rest.
void PlaceHorizontalAtCheckpoint(SnakeController& sc, const Transform& cp) {
  sc.LayStraightBehind(cp.Position(), cp.Rotation());
  sc.TeleportCamera();
}

}  // namespace

Ref<FadingGroup> LevelController::LossPanel() const {
  SceneObject* bg = deathBg.Get();
  if (!bg || bg->ChildCount() == 0) return {};
  return bg->Child(0).GetComponent<FadingGroup>();
}

void LevelController::Death(bool isfall) {
  deathByFall = isfall;
  runLost_ = true;
  Publisher::Get().ReportGameFinished(false, 0.0, std::to_string(Level));
  StartRoutine(DeathAnim());
  EventLog::Emit("level_lost", {{"level", Level}, {"fall", isfall}});
  OnLevelLost.Raise(Level);
}

Routine LevelController::DeathAnim() {
  ShowObject(NoThankYou, false);
  if (levelFailsRoll >= 2 && Publisher::Get().IsRewardedVideoAvailable()) {
    if (SceneObject* o = NoThankYou.Get())
      if (Text* text = o->GetComponentInChildren<Text>(true)) text->text = "No, thanks";
    ShowObject(SkipBtn, true);
    ShowObject(RestartBtnEnd, false);
  } else {
    ShowObject(SkipBtn, false);
    ShowObject(RestartBtnEnd, true);
  }
  Ref<FadingGroup> panel = LossPanel();
  if (FadingGroup* p = panel.Get()) p->Object().Activate(false);
  float step = 1.0f;
  SetStep(deathBg, step);
  ShowObject(deathBg, true);
  while (step > 0) {
    step = std::max(0.0f, step - Clock::FrameTime());
    SetStep(deathBg, step);
    co_await NextFrame{};
  }
  StartRoutine(EnableC(panel, 0.5f));
  if (levelFailsRoll >= 2) {
    co_await Seconds{0.5 + 3.0};
    ShowObject(NoThankYou, true);
  }
}

void LevelController::NoThankYouBtn() { StartRoutine(NoThankYouPressed()); }

void LevelController::ResetFeverUnlessStarCohort() {
  if (!cohort::IsStarFever()) Store::SetInt(keys::kFeverProgress, 0);
}

Routine LevelController::NoThankYouPressed() {
  // Only one of the two snakes exists in practice; both are handled alike.
  Ref<SnakeController> horizontal = SC;
  Ref<SnakeControllerVertical> vertical = SCV;
  if (!horizontal && !vertical) co_return;
  if (!checkPoint || !deathByFall) {
    RestartAfterLoss();
    co_return;
  }
  if (SnakeController* sc = horizontal.Get()) PlaceHorizontalAtCheckpoint(*sc, checkPoint->GetTransform());
  if (SnakeControllerVertical* scv = vertical.Get()) PlaceVerticalAtCheckpoint(*scv);
  StartRoutine(DisableC(LossPanel(), 0.5f));
  co_await Seconds{0.5};
  Publisher::Get().ShowInterstitial();
  ++levelFailsRoll;
  if (levelFailsRoll >= 2 && Publisher::Get().IsRewardedVideoAvailable()) ShowObject(SkipBtnInGame, true);
  for (float step = 0; step < 1; step += Clock::FrameTime()) {
    SetStep(deathBg, step);
    co_await NextFrame{};
  }
  if (SnakeController* sc = horizontal.Get()) sc->isDead = false;
  if (SnakeControllerVertical* scv = vertical.Get()) scv->isDead = false;
  runLost_ = false;
  ShowObject(deathBg, false);
  co_await NextFrame{};
}

// The reload takes effect at the end of the frame; nothing after it in the routine shows.
void LevelController::RestartAfterLoss() {
  StartRoutine(DisableC(LossPanel(), 0.5f));
  Publisher::Get().ShowInterstitial();
  ResetFeverUnlessStarCohort();
  ++levelFailsRoll;
  GetScene().RequestReload();
}

// Puts the snake back straight along the course behind the checkpoint and at rest, its head
// frozen until the next touch.
void LevelController::PlaceVerticalAtCheckpoint(SnakeControllerVertical& scv) {
  const Transform& cp = checkPoint->GetTransform();
  scv.LayStraightBehind(cp.Position() - Vector3::Up() * 0.4f, cp.Rotation());
  if (RigidBody* rb = scv.RB.Get()) rb->isKinematic = true;
  scv.TeleportCamera();
}

void LevelController::SkipLevel() {
  Publisher& p = Publisher::Get();
  if (!p.IsRewardedVideoAvailable()) return;
  Ref<LevelController> self(this);
  p.ShowRewardedVideo([self](bool watched) {
    if (LevelController* lc = self.Get()) lc->MyRewardedVideoCompleteCallback(watched);
  });
}

void LevelController::MyRewardedVideoCompleteCallback(bool watched) {
  if (!watched) {
    Log::Error("YouStopepd");
    return;
  }
  levelFailsRoll = 0;
  Publisher::Get().ReportGameFinished(true, 50.0, std::to_string(Level));
  Store::SetInt(keys::kPreLastLevel, Store::GetInt(keys::kLastLevel));
  Store::SetInt(keys::kLastLevel, curLevel);
  Level = SaturatingAdd(Level, 1);
  Store::SetInt(keys::kLevel, Level);
  ChooseNextLevel();
  Store::SetInt(keys::kCurLevel, curLevel);
  Store::Save();
  GetScene().RequestReload();
}

void LevelController::RestartInGame() {
  ResetFeverUnlessStarCohort();
  ++levelFailsRoll;
  Publisher::Get().ShowInterstitial();
  GetScene().RequestReload();
}

}  // namespace snake
