// Gold and start length: the level controller's purse. A won level pays its fruits as gold (in the
// incremental cohorts each fruit pays on the spot instead), gold or a video buys one more start
// segment for good, a video gives five more for this level only, and the bonus video multiplies
// the level's fruits and sends their images flying. Every change of gold is written and saved.
#include <string>
#include <vector>

#include "flow/cohort.h"
#include "flow/level_controller.h"
#include "flow/progress_keys.h"
#include "flow/progress_limits.h"
#include "platform/content/content.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/input/input.h"
#include "platform/math/saturating.h"
#include "platform/publisher/publisher.h"
#include "platform/store/store.h"
#include "platform/ui/ui_transform.h"
#include "snake/segment_vertical.h"
#include "snake/snake_controller.h"
#include "snake/snake_controller_vertical.h"
#include "ui/ui_manager.h"

namespace snake {
namespace {

void WriteGold(int gold) {
  Store::SetInt(keys::kGold, gold);
  Store::Save();
}

int StoredStartLength() { return Store::GetInt(keys::kStartSegments); }

// A rewarded video whose callback reaches this controller only while its scene lives.
template <typename Callback>
void ShowVideo(LevelController& lc, Callback callback) {
  Ref<LevelController> self(&lc);
  Publisher::Get().ShowRewardedVideo([self, callback](bool watched) {
    if (LevelController* c = self.Get()) (c->*callback)(watched);
  });
}

// A video closed early grants nothing.
bool Watched(bool watched) {
  if (!watched) Log::Message("YouStopped");
  return watched;
}

// One step of a flying fruit image, per frame (not scaled by frame time): drawn towards a point
// beyond the top-right corner, faster as it shrinks, and pushed out from the centre.
void FlyStep(UiTransform& image, float screenW, float screenH) {
  Transform& t = image.GetTransform();
  const float s = t.LocalScale().x;
  const Vector2 p2 = image.ScreenPosition();
  const Vector3 p{p2.x, p2.y, 0};
  const Vector3 corner{1.1f * screenW, 1.1f * screenH, 0};
  const Vector3 centre{0.5f * screenW, 0.5f * screenH, 0};
  const Vector3 next = p + (corner - p).Normalized() * ((0.6f - s) * 150.0f) + (p - centre).Normalized() * (s * 30.0f);
  image.SetScreenPosition({next.x, next.y});
  if (s > 0) t.SetLocalScale(t.LocalScale() * 0.985f);
}

}  // namespace

void LevelController::AddGold(int value) {
  Gold = SaturatingAdd(Gold, value);
  WriteGold(Gold);
}

bool LevelController::CanBuy(int price) { return Store::GetInt(keys::kGold) >= price; }

void LevelController::Buy(int price) {
  if (Gold < price) {
    Log::Error("ERROR: TRIED TO SPEND " + std::to_string(price) + " COINS OUT OF " + std::to_string(Gold) + " TOTAL");
    return;
  }
  Gold = SaturatingSubtract(Gold, price);
  WriteGold(Gold);
  UpdatePricesGold();
}

void LevelController::UpdatePricesGold() {
  UIManager* ui = _uiManager.Get();
  if (!ui) return;
  if (SnakeController* sc = SC.Get()) ui->UpdatePricesGold(sc->segments, Gold);
  if (SnakeControllerVertical* scv = SCV.Get()) ui->UpdatePricesGold(scv->segments, Gold);
}

void LevelController::CreditWinGold(int fruits) {
  // The incremental cohorts were paid fruit by fruit while playing.
  if (cohort::IsIncremental()) return;
  AddGold(fruits);
}

// --- start length

SnakeControllerVertical* LevelController::RebuildVertical(int length) {
  SnakeControllerVertical* old = SCV.Get();
  SceneObject* spawn = verticalSpawn.Get();
  if (!old || !spawn || !headVertical.IsSet()) return nullptr;
  for (auto& element : old->elements)
    if (SegmentVertical* segment = element.Get()) GetScene().Destroy(segment->Object());
  GetScene().Destroy(old->Object());
  SceneObject& head = Spawn(headVertical, spawn->GetTransform().Position(), spawn->GetTransform().Rotation());
  SCV = head.GetComponent<SnakeControllerVertical>();
  SnakeControllerVertical* scv = SCV.Get();
  if (scv) scv->segments = length;
  return scv;
}

void LevelController::BuyLength() {
  SnakeControllerVertical* current = SCV.Get();
  if (!current) return;
  const int price = StartLengthPrice(current->segments);
  if (Gold < price || !progress::CanGrowStartLength(StoredStartLength(), 1)) return;
  SnakeControllerVertical* scv = RebuildVertical(StoredStartLength() + 1);
  if (!scv) return;
  Gold = SaturatingSubtract(Gold, price);
  Store::SetInt(keys::kStartSegments, scv->segments);
  Store::SetInt(keys::kGold, Gold);
  Store::Save();
  UpdatePricesGold();
  scv->InitializeSnake(false);
}

// At the longest start length a video would buy nothing: none is shown.
void LevelController::BuyLengthWithAd() {
  if (progress::CanGrowStartLength(StoredStartLength(), 1)) ShowVideo(*this, &LevelController::RewardedBuyLengthCallback);
}

void LevelController::ExtraLengthAd() { ShowVideo(*this, &LevelController::RewardedExtraLengthCallback); }

void LevelController::RewardedBuyLengthCallback(bool watched) {
  if (!Watched(watched) || !SCV || !progress::CanGrowStartLength(StoredStartLength(), 1)) return;
  // A video that ends after the level started (a service that does not pause the game) still
  // buys the length, for the next level: the snake at play is not rebuilt under the player.
  if (levelStarted) {
    Store::SetInt(keys::kStartSegments, StoredStartLength() + 1);
    Store::Save();
    return;
  }
  SnakeControllerVertical* scv = RebuildVertical(StoredStartLength() + 1);
  if (!scv) return;
  Store::SetInt(keys::kStartSegments, scv->segments);
  Store::Save();
  UpdatePricesGold();
  scv->InitializeSnake(false);
}

// Five more segments for this level only: nothing is stored, and the menu sells nothing more.
void LevelController::RewardedExtraLengthCallback(bool watched) {
  // Five segments for this level are no use once it is under way.
  if (!Watched(watched) || !SCV || levelStarted) return;
  SnakeControllerVertical* scv = RebuildVertical(StoredStartLength() + 5);
  if (!scv) return;
  scv->InitializeSnake(false);
  if (UIManager* ui = _uiManager.Get()) {
    ShowObject(ui->panelBuyNormal, false);
    ShowObject(ui->panelBuyAd, false);
  }
}

void LevelController::forceAddSegment() {
  // The horizontal snake grows by one segment, which also counts one fruit of the first kind.
  if (SnakeController* sc = SC.Get()) sc->AddSegment(1, 0);
  // An upgrade whose video ends once the level is under way waits for the next level: the snake
  // at play is not rebuilt under the player.
  if (!SCV || levelStarted) return;
  if (SnakeControllerVertical* scv = RebuildVertical(StoredStartLength())) scv->InitializeSnake(false);
}

// --- the bonus video

void LevelController::GetBonus() { ShowVideo(*this, &LevelController::RewardedGetBonusCallback); }

void LevelController::RewardedGetBonusCallback(bool watched) {
  if (Watched(watched)) StartRoutine(AnimateFruits());
}

Routine LevelController::AnimateFruits() {
  UIManager* ui = _uiManager.Get();
  if (ui) ui->DisableBonusBtn();
  Transform* imagesRoot = ui && ui->Object().ChildCount() > 0 ? &ui->Object().Child(0).GetTransform() : nullptr;
  std::vector<Ref<UiTransform>> images;
  for (size_t kind = 0; kind < fruitsCollectedN.size(); ++kind) {
    const int eaten = fruitsCollectedN[kind];
    const bool hasSprite = kind < fruitSprites.size() && fruitSprites[kind].IsSet();
    for (int i = 0; imagesRoot && hasSprite && i < bonusValue * eaten; ++i) {
      SceneObject& image = Spawn(fruitSprites[kind], imagesRoot);
      const Vector2 at = Random::InDisc() * 200.0f;
      image.GetTransform().SetLocalPosition({at.x, at.y, 0});
      image.GetTransform().SetLocalScale(Vector3::One() * (0.5f * Random::Float(0.9f, 1.1f)));
      images.emplace_back(image.GetComponent<UiTransform>());
    }
    // The win already paid each fruit once.
    Gold = SaturatingAdd(Gold, SaturatingMultiply(eaten, bonusValue - 1));
    co_await NextFrame{};
  }
  // Written in every cohort: the incremental ones, paid fruit by fruit, would otherwise lose the
  // bonus at the next scene start although the video was watched.
  WriteGold(Gold);
  if (images.empty()) co_return;
  for (;;) {
    const auto w = static_cast<float>(Input::ScreenWidth());
    const auto h = static_cast<float>(Input::ScreenHeight());
    for (auto& image : images)
      if (UiTransform* rect = image.Get()) FlyStep(*rect, w, h);
    co_await NextFrame{};
  }
}

}  // namespace snake
