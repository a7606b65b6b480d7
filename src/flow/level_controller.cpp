/*
 * Runs one scene's life from the saved progress to the request for the next reload. OnStart picks
 * the template list and finds the horizontal snake first, because LoadData writes the stored start
 * length into that snake and LoadLevel indexes that list; only then does ABTesting settle which
 * snake plays. StartLevel and FinishLevel flip the two flags that the one-second counter watches,
 * and they hand the panel fades to coroutines. NextLevel passes the coming level and template
 * choice through the store, where the LoadData of the reloaded scene picks them up.
 */
#include "flow/level_controller.h"

#include <string>

#include "flow/cohort.h"
#include "flow/level_choice.h"
#include "flow/level_type.h"
#include "flow/new_game_progress.h"
#include "flow/progress_keys.h"
#include "flow/progress_limits.h"
#include "platform/content/content.h"
#include "platform/core/clock.h"
#include "platform/core/event_log.h"
#include "platform/core/random.h"
#include "platform/math/saturating.h"
#include "platform/publisher/publisher.h"
#include "platform/render/camera.h"
#include "platform/store/store.h"
#include "platform/ui/fading_group.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "snake/snake_controller.h"
#include "snake/snake_controller_vertical.h"
#include "ui/ui_manager.h"

namespace snake {
namespace {

// Fits Random::Int to the `draw` parameter of the template choice, which expects a half-open
// range: DrawInt(3, 10) has to give 3 to 9, since 10 would index past a list of ten.
int DrawInt(int a, int b) { return Random::Int(a, b); }

// Every level template carries its kind and marks where its course ends.
TemplateShape LevelShape() { return {"a level", "LevelType", {"CourseEnd"}}; }

// The log entry comes before the listeners run, so whatever they log follows it. For "next_level"
// the value under "level" is the template choice, not the level number.
void RaiseLevelEvent(const Event<int>& e, const char* logName, int value) {
  EventLog::Emit(logName, {{"level", value}});
  e.Raise(value);
}

}  // namespace

void LevelController::DeclareFields(Fields<LevelController>& f) {
  f.Static("Level", &Level)
      .Static("curLevel", &curLevel)
      .Static("Gold", &Gold)
      .Static("levelFailsRoll", &levelFailsRoll)
      .Static("levelTime", &levelTime)
      .Static("skins", &skins)
      .Static("curSkin", &curSkin)
      .Static("equippedSkin", &equippedSkin)
      .Static("totalSkins", &totalSkins)
      .Static("Adfrequency", &Adfrequency);
  // `levelsNew` carries no NotEmpty rule because OnStart overwrites it with `levelsInterior` or
  // `levelsInterNewObst`, which do carry it.
  f.Field("levelStarted", &LevelController::levelStarted)
      .Field("levelFinished", &LevelController::levelFinished)
      .Field("checkPoint", &LevelController::checkPoint)
      .Field("fruitsCollectedN", &LevelController::fruitsCollectedN)
      .Field("SC", &LevelController::SC)
      .Field("SCV", &LevelController::SCV)
      .Field("inGame", &LevelController::inGame)
      .Field("controls", &LevelController::controls)
      .Field("tapToStart", &LevelController::tapToStart)
      .Field("menu", &LevelController::menu)
      .Field("endGame", &LevelController::endGame)
      .Field("PrivacyPolicyBtn", &LevelController::PrivacyPolicyBtn)
      .Field("NoThankYou", &LevelController::NoThankYou)
      .Field("SkipBtn", &LevelController::SkipBtn)
      .Field("RestartBtnEnd", &LevelController::RestartBtnEnd)
      .Field("SkipBtnInGame", &LevelController::SkipBtnInGame)
      .Field("deathBg", &LevelController::deathBg)
      .Field("startBg", &LevelController::startBg)
      .Field("headVertical", &LevelController::headVertical)
      .Field("verticalSpawn", &LevelController::verticalSpawn)
      .Field("OldEnvironment", &LevelController::OldEnvironment)
      .Field("NewEnvironment", &LevelController::NewEnvironment)
      .Field("levelsInterior", &LevelController::levelsInterior).NotEmpty().Holding(LevelShape())
      .Field("levelsInterNewObst", &LevelController::levelsInterNewObst).NotEmpty().Holding(LevelShape())
      .Field("levels", &LevelController::levels).NotEmpty().Holding(LevelShape())
      .Field("levelsNew", &LevelController::levelsNew)
      .Field("fruitSprites", &LevelController::fruitSprites)
      .Field("snakeSkins", &LevelController::snakeSkins)
      .Field("snakeColors", &LevelController::snakeColors)
      .Field("settings", &LevelController::settings)
      .Field("levelN", &LevelController::levelN)
      .Field("curStartLength", &LevelController::curStartLength)
      .Field("curStartLengthPrice", &LevelController::curStartLengthPrice)
      .Field("goldText", &LevelController::goldText)
      .Field("ExtraBtnInGame", &LevelController::ExtraBtnInGame)
      .Field("levelsNewVertOnly", &LevelController::levelsNewVertOnly)
      .Field("levelsLong", &LevelController::levelsLong)
      .Field("levelsNewObst", &LevelController::levelsNewObst)
      .Field("deathByFall", &LevelController::deathByFall)
      .Field("bonusValue", &LevelController::bonusValue);
  // The operations the interface's buttons are bound to in content.
  f.Action("NextLevel", &LevelController::NextLevel)
      .Action("Restart", &LevelController::Restart)
      .Action("NoThankYouBtn", &LevelController::NoThankYouBtn)
      .Action("SkipLevel", &LevelController::SkipLevel)
      .Action("RestartInGame", &LevelController::RestartInGame)
      .Action("BuyLength", &LevelController::BuyLength)
      .Action("BuyLengthWithAd", &LevelController::BuyLengthWithAd)
      .Action("ExtraLengthAd", &LevelController::ExtraLengthAd)
      .Action("GetBonus", &LevelController::GetBonus)
      .Action("GetIt", &LevelController::GetIt)
      .Action("LoseIt", &LevelController::LoseIt)
      .Action("ChangeSkin", &LevelController::ChangeSkin);
}

// `skins` goes back to five zeros, not to an empty list: LoadData passes its size to the repair of
// the stored progress.
void LevelController::ResetStatics() {
  Level = curLevel = Gold = levelFailsRoll = levelTime = 0;
  skins.assign(5, 0.0f);
  curSkin = equippedSkin = totalSkins = 0;
  Adfrequency = false;
  cohortNameChecked_ = false;
  OnLevelLoaded.Clear();
  OnLevelStarted.Clear();
  OnLevelWon.Clear();
  OnLevelLost.Clear();
  OnNextLevel.Clear();
}

Camera* LevelController::MainCamera() const { return mainCam.Get(); }

// An unset or destroyed object is skipped, so callers pass scene references without checking them.
void LevelController::ShowObject(const Ref<SceneObject>& o, bool show) {
  if (SceneObject* obj = o.Get()) obj->Activate(show);
}

// --- start-up

void LevelController::OnStart() {
  Clock::SetTargetFrameRate(60);
  levelsNew = cohort::Is(cohort::kOldControl) ? levelsInterior : levelsInterNewObst;
  mainCam = Camera::Main();
  _uiManager = Singleton<UIManager>::Instance();
  StartRoutine(StartAnim());
  StartRoutine(TimeCount());
  // The counter is static and survives the reload; without this reset the seconds of the previous
  // run would bring up the skip button early.
  levelTime = 0;
  SC = GetScene().FindFirst<SnakeController>();
  LoadData();
  // LoadData may already have placed a level, when it found damaged progress and went through
  // StartNewGame. Without this test a second template would be spawned over the first.
  if (!levelCreated_) {
    if (Level != 0) LoadLevel(Level - 1);
    else StartNewGame();
  }
  LoadSkins();
  ABTesting();
  SetUpKelboStuff();
  // The count of losses outlives the reload and a win clears it, so from a count of 2 the skip
  // button is there from the start instead of after 30 seconds of play.
  if (levelFailsRoll > 1 && Publisher::Get().IsRewardedVideoAvailable()) ShowObject(SkipBtnInGame, true);
}

// The repair runs before the first read, so the statics take the repaired values. A vertical snake
// that ABTesting builds later reads its start length from the store itself.
void LevelController::LoadData() {
  progress::RepairStoredProgress(static_cast<int>(skins.size()));
  Level = Store::GetInt(keys::kLevel);
  curLevel = Store::GetInt(keys::kCurLevel);
  if (SC) SC->segments = Store::GetInt(keys::kStartSegments);
  if (SCV) SCV->segments = Store::GetInt(keys::kStartSegments);
  Gold = Store::GetInt(keys::kGold);
  // A start length of 0 with a level reached is damaged progress: start over.
  if (SC && SC->segments == 0 && Level > 0) StartNewGame();
  if (SCV && SCV->segments == 0 && Level > 0) StartNewGame();
  UpdatePricesGold();
}

// LoadData and this method call each other: the progress written here must hold a start length
// above 0, or LoadData would find it damaged and come back without end. The inner LoadData also
// replaces `Level` with the stored value, which LoadLevel then uses.
void LevelController::StartNewGame() {
  Level = 1;
  WriteNewGameProgress();
  Store::Save();
  LoadData();
  LoadLevel(Level - 1);
}

void LevelController::LoadLevel(int l) {
  RaiseLevelEvent(OnLevelLoaded, "level_loaded", Level);
  Publisher::Get().ReportGameStarted(std::to_string(Level));
  // `curLevel` goes in by reference and counts only when l is past the list. With 10 templates,
  // level 10 gives l = 9 and loads entry 9; level 11 gives l = 10 and loads entry `curLevel`. If
  // that is 10 or more, it is redrawn from 3 to 9 and the static keeps the new value.
  int index = TemplateIndexToLoad(l, curLevel, static_cast<int>(levelsNew.size()), DrawInt);
  // Set before the early return, so an empty template slot also counts as handled and OnStart does
  // not try again.
  levelCreated_ = true;
  if (index < 0 || !levelsNew[static_cast<size_t>(index)].IsSet()) return;
  Spawn(levelsNew[static_cast<size_t>(index)]);
}

// Reads the last two choices from the store, so NextLevel must have written them before the call.
// With neither snake present `curLevel` stays as it is.
void LevelController::ChooseNextLevel() {
  int last = Store::GetInt(keys::kLastLevel);
  int preLast = Store::GetInt(keys::kPreLastLevel);
  if (SC) curLevel = ChooseNextTemplate(Level, static_cast<int>(levels.size()), last, preLast, DrawInt);
  else if (SCV) curLevel = ChooseNextTemplate(Level, static_cast<int>(levelsNew.size()), last, preLast, DrawInt);
}

// --- during the level

void LevelController::StartLevel() {
  // Only the first call per scene has an effect; a repeat would restart the fades and raise the
  // event again.
  if (levelStarted) return;
  levelStarted = true;
  StartRoutine(DisableC(tapToStart, 0.5f));
  StartRoutine(DisableC(menu, 0.5f));
  StartRoutine(EnableC(inGame, 0.5f));
  if (!Publisher::Get().IsRegionalBuild()) Publisher::Get().HideCrossPromotion();
  RaiseLevelEvent(OnLevelStarted, "level_started", Level);
}

void LevelController::FinishLevel(int bonusVal) {
  // A snake that lost the run can still crawl on into the gate: that is not a win.
  if (levelFinished || runLost_) return;
  if (cohort::Is(cohort::kSkins)) AddSkinProgress();
  // A value of 1 or less leaves `bonusValue` untouched and offers no button. A higher one is kept
  // even when no video is available.
  if (bonusVal > 1) {
    bonusValue = bonusVal;
    if (UIManager* ui = _uiManager.Get(); ui && Publisher::Get().IsRewardedVideoAvailable())
      ui->EnableBonusBtn(bonusValue);
  }
  StartRoutine(DelayedFS());
  // From here a second touch of the gate returns at the top and pays nothing, and TimeCount ends
  // at its next tick.
  levelFinished = true;
  levelFailsRoll = 0;
  RaiseLevelEvent(OnLevelWon, "level_won", Level);
  int fruits = 0;
  for (int n : fruitsCollectedN) fruits = SaturatingAdd(fruits, n);
  // Fruits of {3, 2, 0, 0, 0} pay 5 gold here, outside the incremental cohorts. If the bonus video
  // is then watched with a `bonusValue` of 3, AnimateFruits adds 5 * 2 = 10, for 15 in all.
  CreditWinGold(fruits);
  if (UIManager* ui = _uiManager.Get(); ui && !ui->fruitsCollected.empty())
    if (Text* counter = ui->fruitsCollected[0].Get()) counter->SetText(std::to_string(fruits));
  StartRoutine(DisableC(inGame, 0.5f));
  StartRoutine(EnableC(endGame, 0.5f));
}

void LevelController::NextLevel() {
  Publisher::Get().ReportGameFinished(true, 100.0, std::to_string(Level));
  // The older choice must move down before the newer one overwrites it. With 4 stored as last and
  // `curLevel` 5, the store ends with 4 and 5, and the next random draw tries to avoid both.
  Store::SetInt(keys::kPreLastLevel, Store::GetInt(keys::kLastLevel));
  Store::SetInt(keys::kLastLevel, curLevel);
  Level = SaturatingAdd(Level, 1);
  Store::SetInt(keys::kLevel, Level);
  Store::Save();
  ChooseNextLevel();
  Store::SetInt(keys::kCurLevel, curLevel);
  Store::Save();
  GetScene().RequestReload();
  RaiseLevelEvent(OnNextLevel, "next_level", curLevel);
}

// Writes nothing to the store, so the next scene start reads the same level and template choice
// again.
void LevelController::Restart() { GetScene().RequestReload(); }

void LevelController::DisableControlsTip() { StartRoutine(DisableC(controls, 0.5f)); }

void LevelController::DisableSkipBtn() { ShowObject(SkipBtnInGame, false); }

void LevelController::SetUpKelboStuff() {
  Publisher& p = Publisher::Get();
  p.ShowBanner();
  if (!p.IsRegionalBuild()) p.ShowCrossPromotion();
  // The answer may arrive after the scene is gone, so the callback holds a copy of the reference
  // instead of `this`; it then finds no object and does nothing.
  Ref<SceneObject> privacy = PrivacyPolicyBtn;
  p.AskConsentApplies([privacy](bool applies) {
    if (SceneObject* o = privacy.Get()) o->Activate(applies);
  });
  p.ShowConsentBanner();
}

void LevelController::ShowSkipInGameIfAllowed() {
  // The button first appears when the count reaches 31. A vertical snake whose `lType` is 2 does
  // not get it.
  if (levelTime <= 30 || !Publisher::Get().IsRewardedVideoAvailable()) return;
  if (SCV) {
    if (SCV->lType != 2) ShowObject(SkipBtnInGame, true);
  } else if (SC) {
    ShowObject(SkipBtnInGame, true);
  }
}

// --- timed routines

Routine LevelController::StartAnim() {
  SceneObject* bg = startBg.Get();
  Image* image = bg ? bg->GetComponent<Image>() : nullptr;
  if (!image) co_return;
  image->Material().SetFloat("_Step", 0.0f);
  bg->Activate(true);
  co_await Seconds{0.25};
  // At 60 frames a second p grows by 0.025 a frame, so the sweep takes about 40 frames, or two
  // thirds of a second, after the quarter-second hold.
  for (float p = 0; p < 1; p += Clock::FrameTime() * 1.5f) {
    image->Material().SetFloat("_Step", p);
    co_await NextFrame{};
  }
  bg->Activate(false);
  co_await NextFrame{};
}

Routine LevelController::TimeCount() {
  for (;;) {
    if (levelFinished) co_return;
    // Ticks run from scene start but count only once the level has started, so the first counted
    // second may be a partial one.
    if (levelStarted) ++levelTime;
    ShowSkipInGameIfAllowed();
    co_await Seconds{1.0};
  }
}

Routine LevelController::DelayedFS() {
  co_await Seconds{0.5};
  Publisher::Get().ShowInterstitial();
}

// `time` is in seconds and must be above 0, as it divides the frame time: 0.5 at 60 frames a
// second adds 1/30 a frame. The first alpha is written before the first wait, so the panel does
// not flash up at its old opacity.
Routine LevelController::EnableC(Ref<FadingGroup> en, float time) {
  FadingGroup* group = en.Get();
  if (!group) co_return;
  group->Object().Activate(true);
  float alpha = 0;
  for (;;) {
    alpha += Clock::FrameTime() / time;
    if (FadingGroup* g = en.Get()) g->alpha = alpha;
    if (alpha >= 1) co_return;
    co_await NextFrame{};
  }
}

Routine LevelController::DisableC(Ref<FadingGroup> dis, float time) {
  float alpha = 1;
  for (;;) {
    alpha -= Clock::FrameTime() / time;
    // Looked up again each frame, because the panel may be destroyed while the routine waits; an
    // unset panel ends it at once.
    FadingGroup* g = dis.Get();
    if (!g) co_return;
    g->alpha = alpha;
    if (alpha <= 0) {
      // A panel at zero alpha would still be an active object, so it is switched off as well;
      // EnableC switches it on again.
      g->Object().Activate(false);
      co_return;
    }
    co_await NextFrame{};
  }
}

}  // namespace snake
