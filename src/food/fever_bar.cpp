#include "food/fever_bar.h"

#include <algorithm>

#include "flow/cohort.h"
#include "flow/level_controller.h"
#include "flow/progress_keys.h"
#include "food/wings_segment.h"
#include "platform/core/clock.h"
#include "platform/core/event_log.h"
#include "platform/math/functions.h"
#include "platform/store/store.h"
#include "platform/ui/image.h"
#include "snake/snake_controller.h"
#include "snake/snake_controller_vertical.h"
#include "ui/incremental_manager.h"

namespace snake {

void FeverBar::DeclareFields(Fields<FeverBar>& f) {
  f.Field("fillBar", &FeverBar::fillBar)
      .Field("fruitTarget", &FeverBar::fruitTarget)
      .Field("feverTime", &FeverBar::feverTime)
      .Field("feverTimeIncremental", &FeverBar::feverTimeIncremental)
      .Field("feverTimeIncrementation", &FeverBar::feverTimeIncrementation)
      // Runtime state, shown in dumps.
      .Field("feverProgress", &FeverBar::feverProgress)
      .Field("feverProgressFloat", &FeverBar::feverProgressFloat)
      .Field("isFever", &FeverBar::isFever);
}

void FeverBar::OnStart() {
  // Without fever the gauge is hidden and hears nothing; fruits do not feed it either.
  if (cohort::Is(cohort::kNoFever)) {
    Object().Activate(false);
    return;
  }
  if (cohort::IsIncremental()) {
    const IncrementalManager* shop = Singleton<IncrementalManager>::Instance();
    const int feverLevel = shop ? shop->feverLevel : 0;
    feverTime = feverTimeIncremental + feverTimeIncrementation * static_cast<float>(feverLevel);
  }
  lostSub_ = LevelController::OnLevelLost.Subscribe([this](int level) { OnLevelEnded(level); });
  wonSub_ = LevelController::OnLevelWon.Subscribe([this](int level) { OnLevelEnded(level); });
  feverProgress = Store::GetInt(keys::kFeverProgress);
  if (cohort::IsStarFever()) {
    fruitTarget = kStarTarget;
    // Progress from another cohort's larger gauge would start a fever at the first star.
    if (feverProgress >= kStarTarget) {
      feverProgress = 0;
      Store::SetInt(keys::kFeverProgress, 0);
      Store::Save();
    }
  }
  SetFill(static_cast<float>(feverProgress) / static_cast<float>(fruitTarget));
}

void FeverBar::OnDestroy() {
  LevelController::OnLevelLost.Unsubscribe(lostSub_);
  LevelController::OnLevelWon.Unsubscribe(wonSub_);
}

Image* FeverBar::FillBar() const { return fillBar.Get(); }

void FeverBar::SetFill(float amount) {
  if (Image* image = fillBar.Get()) image->fillAmount = amount;
}

void FeverBar::CollectFruit() {
  // In "newIncremental" a running fever is a fixed time that pickups neither extend nor count for.
  if (isFever && cohort::Is(cohort::kNewIncremental)) return;
  feverProgress = std::min(feverProgress + 1, fruitTarget);
  feverProgressFloat = static_cast<float>(feverProgress);
  SetFill(static_cast<float>(feverProgress) / static_cast<float>(fruitTarget));
  if (isFever) return;
  if (feverProgress < fruitTarget) {
    // Written, not saved: the next save of the game makes it durable.
    Store::SetInt(keys::kFeverProgress, feverProgress);
    return;
  }
  // A fever's gauge is never carried into the next level.
  Store::SetInt(keys::kFeverProgress, 0);
  if (cohort::Is(cohort::kNewIncremental)) feverProgress = 0;
  StartFever();
}

WingsSegment* FeverBar::SnakeWings() const {
  const LevelController* lc = Singleton<LevelController>::Instance();
  if (!lc) return nullptr;
  if (const SnakeController* sc = lc->SC.Get()) return sc->wingsSegment.Get();
  if (const SnakeControllerVertical* scv = lc->SCV.Get()) return scv->wingsSegment.Get();
  return nullptr;
}

void FeverBar::StartFever() {
  isFever = true;
  EventLog::Emit("fever", {{"on", true}});
  if (WingsSegment* wings = SnakeWings()) wings->ToggleFever(true);
  // A timer that ran out in the last frame only ends at its next step: left alone it would step
  // beside the new one and end this fever at once.
  StopRoutine(timer_);
  timer_ = StartRoutine(FeverTimer());
}

void FeverBar::StopFever() {
  isFever = false;
  EventLog::Emit("fever", {{"on", false}});
  if (WingsSegment* wings = SnakeWings()) wings->ToggleFever(false);
}

Routine FeverBar::FeverTimer() {
  const bool byTime = cohort::IsIncremental();
  const float target = static_cast<float>(fruitTarget);
  float remaining = feverTime;
  while (isFever) {
    const float dt = Clock::FrameTime();
    if (byTime) {
      // The gauge shows the time left; "starFever_newIncremental" keeps its progress at the target.
      remaining -= dt;
      SetFill(remaining / feverTime);
      if (remaining <= 0) {
        StopFever();
        remaining = 0;
      }
    } else {
      // A full gauge drains in feverTime; each pickup meanwhile puts one back.
      feverProgressFloat -= dt * target / feverTime;
      feverProgress = RoundHalfEven(feverProgressFloat);
      SetFill(feverProgressFloat / target);
      if (feverProgressFloat <= 0) {
        StopFever();
        feverProgress = 0;
        feverProgressFloat = 0;
      }
    }
    co_await NextFrame{};
  }
}

// The level is over: fever ends where it stands. The gauge keeps its last fill, the timer notices
// at its next step, and the wings fold through their own handler.
void FeverBar::OnLevelEnded(int) {
  if (!isFever) return;
  feverProgress = 0;
  feverProgressFloat = 0;
  isFever = false;
}

void FeverBar::StopFeverEndOfLevel() {
  if (!isFever) return;
  feverProgress = 0;
  feverProgressFloat = 0;
  SetFill(0);
  StopFever();
}

}  // namespace snake
