/*
 * Turns level, gold, skin and shop state into labels, bars and visible buttons, and passes presses
 * on to the level controller, the upgrade shop or the publisher. Free functions build the texts
 * for each language case, and small helpers write them or switch objects, skipping empty
 * references. Level events drive the level labels through subscriptions held from creation or
 * start until destruction, while the skin, gold and shop refreshes run when called. hasSeenRV
 * links the free upgrades to the shop's buttons: a free request sets it, a level load clears it,
 * and while it is set no upgrade is offered for a video.
 */
#include "ui/ui_manager.h"

#include <cmath>
#include <cstdio>

#include "flow/cohort.h"
#include "flow/level_controller.h"
#include "flow/progress_keys.h"
#include "flow/skin_progress.h"
#include "platform/publisher/publisher.h"
#include "platform/store/store.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "ui/incremental_manager.h"

namespace snake {

namespace {

// An empty reference is skipped, so a scene may leave out widgets it does not use.
void Show(const Ref<SceneObject>& o, bool show) {
  if (SceneObject* obj = o.Get()) obj->Activate(show);
}

// Takes a reference to a component but switches the whole object it sits on.
template <typename C>
void ShowObjectOf(const Ref<C>& c, bool show) {
  if (C* comp = c.Get()) comp->Object().Activate(show);
}

void Write(const Ref<Text>& t, std::string s) {
  if (Text* text = t.Get()) text->SetText(std::move(s));
}

bool VideoAvailable() { return Publisher::Get().IsRewardedVideoAvailable(); }

// Rounds to the nearest whole percent: 0.456 reads "46%", and 0.996 already reads "100%".
std::string PercentText(float progress) { return std::to_string(std::lround(progress * 100.0f)) + "%"; }

}  // namespace

std::string LevelLabel(SystemLanguage language, int level) {
  const char* prefix = "LEVEL ";
  switch (language) {
    case SystemLanguage::Chinese: prefix = "級 "; break;
    case SystemLanguage::ChineseSimplified: prefix = "关卡 "; break;
    case SystemLanguage::Japanese: prefix = "ステージ "; break;
    case SystemLanguage::Other: break;
  }
  return prefix + std::to_string(level);
}

std::string StartLengthText(SystemLanguage language, int segments) {
  // The head is not counted; five segments make a metre.
  char metres[32];
  // The float division keeps the tenths: 6 segments give 5 / 5 = "1.0" and 8 give 7 / 5 = "1.4",
  // so each segment adds 0.2.
  std::snprintf(metres, sizeof metres, "%.1f", static_cast<float>(segments - 1) / 5.0f);
  return std::string(metres) + (IsChinese(language) ? "米" : "m");
}

// Three gold for each segment beyond the head: 6 segments cost 15, 7 cost 18.
int StartLengthPrice(int segments) { return 3 * segments - 3; }

namespace {

// The words of the shop's labels in a language case.
struct ShopWords {
  // The length, fever and fruits words go before the number, `second` after it. Their trailing
  // spaces are part of the words, since the label functions join the pieces with no separator.
  const char* length;
  const char* fever;
  const char* second;
  const char* fruits;
};

ShopWords WordsFor(SystemLanguage language) {
  if (IsChinese(language)) return {"尺寸 ", "暴走 ", "秒", "水果 X"};
  if (language == SystemLanguage::Japanese) return {"長さ ", "暴走 ", "秒", "果物 "};
  return {"SIZE ", "FEVER ", "s", "FRUITS "};
}

// The label reads 3 seconds at level 0 whatever the gauge's own times are.
constexpr int kShownBaseFeverSeconds = 3;

}  // namespace

// Takes the start length in segments, not the upgrade's level as the other two labels do: 9
// segments read "SIZE 1.6m" in English.
std::string IncrementalLengthText(SystemLanguage language, int startSegments) {
  // The same metres as the start length, with the same unit: "米" in Chinese, "m" otherwise.
  return WordsFor(language).length + StartLengthText(language, startSegments);
}

std::string IncrementalFeverText(SystemLanguage language, int feverLevel) {
  const ShopWords words = WordsFor(language);
  // Each level adds one second to the label: level 2 reads "FEVER 5s" in English.
  return words.fever + std::to_string(feverLevel + kShownBaseFeverSeconds) + words.second;
}

std::string IncrementalFruitsText(SystemLanguage language, int fruitsLevel) {
  // Counts from one, so level 0 reads "FRUITS 1" in English.
  return WordsFor(language).fruits + std::to_string(fruitsLevel + 1);
}

void UIManager::DeclareFields(Fields<UIManager>& f) {
  f.Field("levelN", &UIManager::levelN)
      .Field("levelNEndScreen", &UIManager::levelNEndScreen)
      .Field("curStartLength", &UIManager::curStartLength)
      .Field("curStartLengthPrice", &UIManager::curStartLengthPrice)
      .Field("goldText", &UIManager::goldText)
      .Field("FailureCountDown", &UIManager::FailureCountDown)
      .Field("fruitsCollected", &UIManager::fruitsCollected)
      .Field("panelBuyNormal", &UIManager::panelBuyNormal)
      .Field("panelBuyAd", &UIManager::panelBuyAd)
      .Field("NormalBuyBtnAd", &UIManager::NormalBuyBtnAd)
      .Field("NormalBuyBtn", &UIManager::NormalBuyBtn)
      .Field("BonusBtn", &UIManager::BonusBtn)
      .Field("BuyAdText", &UIManager::BuyAdText)
      .Field("settings", &UIManager::settings)
      .Field("getItBtn", &UIManager::getItBtn)
      .Field("loseItBtn", &UIManager::loseItBtn)
      .Field("nextBtn", &UIManager::nextBtn)
      .Field("snakeBar", &UIManager::snakeBar)
      .Field("snakeBarPercent", &UIManager::snakeBarPercent)
      .Field("snakesCol", &UIManager::snakesCol)
      .Field("skinBtn", &UIManager::skinBtn)
      .Field("incrementalLengthBtn", &UIManager::incrementalLengthBtn)
      .Field("incrementalFeverBtn", &UIManager::incrementalFeverBtn)
      .Field("incrementalFruitsBtn", &UIManager::incrementalFruitsBtn)
      .Field("incrementalLengthRVBtn", &UIManager::incrementalLengthRVBtn)
      .Field("incrementalFeverRVBtn", &UIManager::incrementalFeverRVBtn)
      .Field("incrementalFruitsRVBtn", &UIManager::incrementalFruitsRVBtn)
      .Field("incrementalLengthLevel", &UIManager::incrementalLengthLevel)
      .Field("incrementalFeverLevel", &UIManager::incrementalFeverLevel)
      .Field("incrementalFruitsLevel", &UIManager::incrementalFruitsLevel)
      .Field("incrementalLengthLevelRV", &UIManager::incrementalLengthLevelRV)
      .Field("incrementalFeverLevelRV", &UIManager::incrementalFeverLevelRV)
      .Field("incrementalFruitsLevelRV", &UIManager::incrementalFruitsLevelRV)
      .Field("incrementalLengthPrice", &UIManager::incrementalLengthPrice)
      .Field("incrementalFeverPrice", &UIManager::incrementalFeverPrice)
      .Field("incrementalFruitsPrice", &UIManager::incrementalFruitsPrice)
      .Field("hasSeenRV", &UIManager::hasSeenRV)
      .Field("lvlNumbers", &UIManager::lvlNumbers)
      .Field("lvlSkull", &UIManager::lvlSkull)
      .Field("crossPromo", &UIManager::crossPromo)
      .Field("crossPromoLeft", &UIManager::crossPromoLeft);
  // The operations the interface's buttons are bound to in content.
  f.Action("NoThankYouBtn", &UIManager::NoThankYouBtn)
      .Action("SkipLevel", &UIManager::SkipLevel)
      .Action("BuyLength", &UIManager::BuyLength)
      .Action("OpenSettings", &UIManager::OpenSettings)
      .Action("CloseSettings", &UIManager::CloseSettings)
      .Action("PrivacyPolicy", &UIManager::PrivacyPolicy)
      .Action("BuyIncrementalLength", &UIManager::BuyIncrementalLength)
      .Action("BuyIncrementalFever", &UIManager::BuyIncrementalFever)
      .Action("BuyIncrementalFruits", &UIManager::BuyIncrementalFruits);
}

// --- lifecycle

// The loaded event is raised during the level controller's start-up, so it is heard from creation.
void UIManager::OnCreate() {
  loadedSub_ = LevelController::OnLevelLoaded.Subscribe([this](int level) { OnLevelLoaded(level); });
}

void UIManager::OnStart() {
  startedSub_ = LevelController::OnLevelStarted.Subscribe([this](int level) { OnLevelStarted(level); });
  wonSub_ = LevelController::OnLevelWon.Subscribe([this](int level) { OnlevelWon(level); });

  // A regional build keeps the placements as the scene sets them.
  if (Publisher::Get().IsRegionalBuild()) return;
  // The incremental cohort gets the upgrade shop in place of the plain length purchase, and the
  // left cross-promotion in place of the usual one. The other branch switches only the promotions
  // and leaves both purchase panels as the scene has them.
  if (cohort::IsIncremental()) {
    Show(panelBuyNormal, false);
    // The shop's panel has no field of its own, so it is reached as the parent of the fever
    // button.
    if (SceneObject* fever = incrementalFeverBtn.Get())
      if (SceneObject* panel = fever->Parent()) panel->Activate(true);
    ShowObjectOf(crossPromo, false);
    ShowObjectOf(crossPromoLeft, true);
    UpdateIncrementalButtons();
  } else {
    ShowObjectOf(crossPromo, true);
    ShowObjectOf(crossPromoLeft, false);
  }
}

// The handlers capture `this` and the events are static, so a subscription left behind would call
// into a destroyed manager.
void UIManager::OnDestroy() {
  LevelController::OnLevelLoaded.Unsubscribe(loadedSub_);
  LevelController::OnLevelStarted.Unsubscribe(startedSub_);
  LevelController::OnLevelWon.Unsubscribe(wonSub_);
}

// --- level events

void UIManager::OnLevelLoaded(int level) {
  Write(levelN, LevelLabel(Language::Current(), level));
  // Allows a video offer in the shop again for the new level. Buttons already drawn change only at
  // the next UpdateIncrementalButtons.
  hasSeenRV = false;
}

void UIManager::OnLevelStarted(int) {}

void UIManager::OnlevelWon(int level) { Write(levelNEndScreen, LevelLabel(Language::Current(), level)); }

// --- skins

void UIManager::SetUpSkins() {
  // The reference points at the fill image, so the bar as a whole is shown or hidden through that
  // image's parent.
  SceneObject* bar = snakeBar ? snakeBar->Object().Parent() : nullptr;
  auto showBar = [bar](bool show) {
    if (bar) bar->Activate(show);
  };
  // Outside the skins cohort every skin widget is hidden, and the next button is shown outright
  // because no skin offer will decide about it.
  if (!cohort::Is(cohort::kSkins)) {
    showBar(false);
    Show(getItBtn, false);
    Show(loseItBtn, false);
    Show(skinBtn, false);
    Show(nextBtn, true);
    return;
  }
  // One skin is worn from the start, so there is something to choose only from the second on.
  Show(skinBtn, skin_progress::Unlocked().size() >= 2);

  // A reference, so that the draw below changes the static curSkin itself, which UpdateSkinBar
  // reads later.
  int& target = LevelController::curSkin;
  // A target at or past the skin count means there is no skin to work towards. Returning here also
  // keeps the index into the skins within range.
  if (target >= kSkinCount) {
    showBar(false);
    return;
  }
  // Zero or less means that no target has been drawn yet. The draw is saved at once, so a restart
  // keeps the same target. A draw at or past the skin count is stored too, and later calls then
  // stop at the check above.
  if (target <= 0) {
    target = skin_progress::DrawTarget();
    Store::SetInt(keys::kCurSkin, target);
    Store::Save();
    if (target >= kSkinCount) {
      showBar(false);
      return;
    }
  }
  // The pictures are shifted by one against the skins: target 3 uses snakesCol[2]. A target
  // without a picture keeps the image's current sprite, and the fill is set either way.
  if (Image* image = snakeBar.Get()) {
    // Skin 0 is worn from the start and has no bar picture; a target of 0 only comes from a
    // store in which skin 0 was lost.
    if (target >= 1 && target - 1 < static_cast<int>(snakesCol.size())) image->sprite = snakesCol[target - 1];
    image->fillAmount = LevelController::skins[target];
  }
  Write(snakeBarPercent, PercentText(LevelController::skins[target]));
}

// Progress is not raised here: the method shows and saves the value it finds for the current
// target, then decides whether the end screen offers the finished skin or just the way on.
void UIManager::UpdateSkinBar() {
  const int target = LevelController::curSkin;
  // Guards the index into the skins, since curSkin can be at or past the count when no skin is
  // left to draw.
  const bool hasTarget = target >= 0 && target < kSkinCount;
  if (hasTarget) {
    const float progress = LevelController::skins[target];
    if (Image* image = snakeBar.Get()) image->fillAmount = progress;
    Write(snakeBarPercent, PercentText(progress));
    Store::SetFloat(skin_progress::Key(target), progress);
    Store::Save();
  }
  // Compares the progress value itself, not the rounded percentage on screen. With no video
  // available the offer is left out and the next button shown, so the player is not held up.
  if (hasTarget && LevelController::skins[target] == skin_progress::kUnlocked && VideoAvailable()) {
    Show(getItBtn, true);
    Show(loseItBtn, false);
    // The accept button stands alone for two seconds before the one that declines appears; the
    // next button stays hidden meanwhile.
    StartRoutine(DelayedLoseIt());
    Show(nextBtn, false);
  } else {
    Show(getItBtn, false);
    Show(loseItBtn, false);
    Show(nextBtn, true);
  }
}

Routine UIManager::DelayedLoseIt() {
  co_await Seconds{2};
  Show(loseItBtn, true);
}

// --- gold and start length

void UIManager::UpdatePricesGold(int segments, int gold) {
  const int price = StartLengthPrice(segments);
  Write(curStartLength, StartLengthText(Language::Current(), segments));
  Write(curStartLengthPrice, std::to_string(price));
  Write(goldText, std::to_string(gold));
  const bool video = VideoAvailable();
  // Short of gold, a video buys the segment instead; without a video the gold button stays and
  // the purchase itself refuses.
  const bool offerVideo = gold < price && video;
  Show(NormalBuyBtn, !offerVideo);
  Show(NormalBuyBtnAd, offerVideo);
  // Follows the video alone, whatever the gold, unlike the two buttons above.
  Show(panelBuyAd, video);
}

void UIManager::EnableBonusBtn(int v) {
  Show(BonusBtn, true);
  // The search includes inactive children, so the label is found even if its own object is
  // switched off. A value of 3 reads "x3".
  if (SceneObject* button = BonusBtn.Get())
    if (Text* label = button->GetComponentInChildren<Text>(/*includeInactive=*/true))
      label->SetText("x" + std::to_string(v));
}

void UIManager::DisableBonusBtn() { Show(BonusBtn, false); }

// --- buttons

void UIManager::NoThankYouBtn() {
  // The routine belongs to this object so that it outlives the loss panel it hides.
  if (LevelController* lc = Singleton<LevelController>::Instance()) StartRoutine(lc->NoThankYouPressed());
}

void UIManager::SkipLevel() {
  if (!VideoAvailable()) return;
  Ref<LevelController> lc(Singleton<LevelController>::Instance());
  // The level controller is held by reference because it may be gone when the video ends. Whether
  // the video was watched is passed on for it to judge, whereas the shop's free upgrade ignores
  // that.
  Publisher::Get().ShowRewardedVideo([lc](bool watched) {
    if (LevelController* c = lc.Get()) c->MyRewardedVideoCompleteCallback(watched);
  });
}

void UIManager::BuyLength() {
  if (LevelController* lc = Singleton<LevelController>::Instance()) lc->BuyLength();
}

void UIManager::OpenSettings() { Show(settings, true); }

void UIManager::CloseSettings() { Show(settings, false); }

void UIManager::PrivacyPolicy() {
  Ref<UIManager> self(this);
  // The cross-promotion waits for the consent settings' callback and is dropped if this manager no
  // longer exists by then.
  Publisher::Get().OpenConsentSettings([self] {
    if (UIManager* m = self.Get()) m->CloseCallback();
  });
  // Does not wait for that callback: the settings panel is hidden as soon as the request is made.
  Show(settings, false);
}

void UIManager::CloseCallback() { Publisher::Get().ShowCrossPromotion(); }

// --- the upgrade shop

void UIManager::BuyIncrementalLength(bool isFree) { BuyIncremental(INCREMENTAL_TYPE::LENGTH, isFree); }
void UIManager::BuyIncrementalFever(bool isFree) { BuyIncremental(INCREMENTAL_TYPE::FEVER, isFree); }
void UIManager::BuyIncrementalFruits(bool isFree) { BuyIncremental(INCREMENTAL_TYPE::FRUITS, isFree); }

void UIManager::BuyIncremental(INCREMENTAL_TYPE type, bool isFree) {
  // Leaves before hasSeenRV is set, so a request made while no video is ready does not use up the
  // level's offer.
  if (isFree && !VideoAvailable()) return;
  if (IncrementalManager* shop = Singleton<IncrementalManager>::Instance()) shop->Purchase(type, isFree);
  // Set at the request, before the video has ended.
  if (isFree) hasSeenRV = true;
}

// Rebuilds every label and button of the shop from the current levels, gold and hasSeenRV, so it
// has to be called again after any of them changes. The shop does so itself after each unlock.
void UIManager::UpdateIncrementalButtons() {
  IncrementalManager* shop = Singleton<IncrementalManager>::Instance();
  if (!shop) return;
  const SystemLanguage language = Language::Current();
  // Read from the store and not from the shop's length level, so the label shows the start length
  // actually stored.
  const std::string length = IncrementalLengthText(language, Store::GetInt(keys::kStartSegments));
  const std::string fever = IncrementalFeverText(language, shop->feverLevel);
  const std::string fruits = IncrementalFruitsText(language, shop->fruitsLevel);
  Write(incrementalLengthLevel, length);
  Write(incrementalLengthLevelRV, length);
  Write(incrementalFeverLevel, fever);
  Write(incrementalFeverLevelRV, fever);
  Write(incrementalFruitsLevel, fruits);
  Write(incrementalFruitsLevelRV, fruits);

  // Lets one loop treat the three upgrades alike. The members are references to this manager's
  // fields, so a Pair must not outlive the call.
  struct Pair {
    INCREMENTAL_TYPE type;
    const Ref<SceneObject>& gold;
    const Ref<SceneObject>& video;
    const Ref<Text>& price;
  };
  const Pair pairs[] = {
      {INCREMENTAL_TYPE::LENGTH, incrementalLengthBtn, incrementalLengthRVBtn, incrementalLengthPrice},
      {INCREMENTAL_TYPE::FEVER, incrementalFeverBtn, incrementalFeverRVBtn, incrementalFeverPrice},
      {INCREMENTAL_TYPE::FRUITS, incrementalFruitsBtn, incrementalFruitsRVBtn, incrementalFruitsPrice}};
  LevelController* lc = Singleton<LevelController>::Instance();
  for (const Pair& p : pairs) {
    bool interactable = false;
    bool offerVideo = false;
    // At the cap the level is never priced.
    if (shop->Level(p.type) < shop->Cap(p.type)) {
      const int price = shop->GetPrice(p.type);
      // Without a level controller nothing counts as affordable.
      const bool affordable = lc && lc->CanBuy(price);
      // Three cases below the cap: affordable shows an enabled gold button; too dear with no video
      // requested on this level shows the video button; too dear after such a request shows the
      // gold button disabled. With a price of 80 and 50 gold, the first free request therefore
      // turns the video offers into greyed gold prices at the next refresh.
      offerVideo = !affordable && !hasSeenRV;
      interactable = affordable;
      // The price is written only when the gold button will show; under a video offer the old text
      // stays.
      if (!offerVideo) Write(p.price, std::to_string(price));
    } else {
      // Both flags are still false here, so a capped upgrade shows its gold button, disabled, with
      // this text in place of a price.
      Write(p.price, "MAX LVL");
    }
    Show(p.gold, !offerVideo);
    Show(p.video, offerVideo);
    // A gold button hidden behind a video offer keeps its old state, which is set again on the
    // refresh that shows it.
    if (SceneObject* g = p.gold.Get(); g && !offerVideo)
      if (Button* button = g->GetComponent<Button>()) button->interactable = interactable;
  }
}

}  // namespace snake
