// The interface manager of the scene: the level labels, the start length with its price and the
// gold, the two buy panels, the bonus button of the win screen, the skin bar and its buttons, the
// settings panel with privacy and consent, the two placements of the cross-promotion widget and,
// in the incremental cohorts, the upgrade shop's panel in place of the gold buy panel.
// The level controller calls it when gold, length, skins or the bonus change; the level events
// write the labels; the scene's buttons are bound to the actions it declares with its fields.
// One per scene, reached with Singleton<UIManager>::Instance().
#pragma once

#include <string>
#include <vector>

#include "platform/content/fields.h"
#include "platform/core/event.h"
#include "platform/core/routine.h"
#include "platform/core/scene.h"
#include "platform/input/system_language.h"

namespace snake {

class Canvas;
class Image;
class Text;
enum class INCREMENTAL_TYPE : int;

class UIManager : public Component {
  SNAKE_COMPONENT(UIManager)
 public:
  // --- scene content, in declaration order
  Ref<Text> levelN;
  Ref<Text> levelNEndScreen;
  Ref<Text> curStartLength;
  Ref<Text> curStartLengthPrice;
  Ref<Text> goldText;
  Ref<Text> FailureCountDown;  // no operation reads or writes it
  // Slot 0 is the fruit counter of the win screen (the level controller writes it).
  std::vector<Ref<Text>> fruitsCollected = std::vector<Ref<Text>>(5);
  Ref<SceneObject> panelBuyNormal;
  Ref<SceneObject> panelBuyAd;
  Ref<SceneObject> NormalBuyBtnAd;
  Ref<SceneObject> NormalBuyBtn;
  Ref<SceneObject> BonusBtn;
  Ref<Text> BuyAdText;  // no operation reads or writes it
  Ref<SceneObject> settings;
  Ref<SceneObject> getItBtn;
  Ref<SceneObject> loseItBtn;
  Ref<SceneObject> nextBtn;
  // Its parent object is the bar's container, shown or hidden as a whole.
  Ref<Image> snakeBar;
  Ref<Text> snakeBarPercent;
  // Bar picture for target skins 1 to 4, at index target - 1.
  std::vector<AssetRef> snakesCol = std::vector<AssetRef>(4);
  Ref<SceneObject> skinBtn;
  // The upgrade shop's buttons, per upgrade: the gold button G (its Button's interactable flag
  // says whether the gold suffices), the video button V, the upgrade's effect on each, and the
  // price. The parent of incrementalFeverBtn is the upgrade panel.
  Ref<SceneObject> incrementalLengthBtn, incrementalFeverBtn, incrementalFruitsBtn;
  Ref<SceneObject> incrementalLengthRVBtn, incrementalFeverRVBtn, incrementalFruitsRVBtn;
  Ref<Text> incrementalLengthLevel, incrementalFeverLevel, incrementalFruitsLevel;
  Ref<Text> incrementalLengthLevelRV, incrementalFeverLevelRV, incrementalFruitsLevelRV;
  Ref<Text> incrementalLengthPrice, incrementalFeverPrice, incrementalFruitsPrice;
  // An upgrade was asked for by video in this level; cleared when a level is loaded.
  bool hasSeenRV = false;
  std::vector<Ref<Text>> lvlNumbers = std::vector<Ref<Text>>(5);        // not used
  std::vector<Ref<SceneObject>> lvlSkull = std::vector<Ref<SceneObject>>(5);  // not used
  Ref<Canvas> crossPromo;
  Ref<Canvas> crossPromoLeft;

  static constexpr int kSkinCount = 5;

  static void DeclareFields(Fields<UIManager>& f);

  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

  // --- level event handlers
  void OnLevelLoaded(int level);
  void OnLevelStarted(int level);
  void OnlevelWon(int level);

  // --- called by the level controller
  void SetUpSkins();
  void UpdateSkinBar();
  void EnableBonusBtn(int v);
  void DisableBonusBtn();
  void UpdatePricesGold(int segments, int gold);

  // --- bound to buttons
  void NoThankYouBtn();
  void SkipLevel();
  void BuyLength();
  void OpenSettings();
  void CloseSettings();
  void PrivacyPolicy();

  // --- the upgrade shop: the gold buttons pass false, the video ones true
  void BuyIncrementalLength(bool isFree);
  void BuyIncrementalFever(bool isFree);
  void BuyIncrementalFruits(bool isFree);
  // Labels, prices and which button of each pair shows: an upgrade the gold does not cover is
  // offered by video until one video upgrade has been asked for in the level; after that, and at
  // the cap, the gold button shows, greyed out when unaffordable.
  void UpdateIncrementalButtons();

  // --- timed routine: the way out of a full skin bar appears 2 s after the video offer
  Routine DelayedLoseIt();

 private:
  void CloseCallback();
  void BuyIncremental(INCREMENTAL_TYPE type, bool isFree);

  Subscription loadedSub_, startedSub_, wonSub_;
};

// "LEVEL 12", "ステージ 12", "关卡 12", "級 12" by the system language.
std::string LevelLabel(SystemLanguage language, int level);
// The start length in metres with one decimal and its unit: 6 segments are "1.0m" ("1.0米").
std::string StartLengthText(SystemLanguage language, int segments);
// Gold for one more start segment.
int StartLengthPrice(int segments);

// The upgrade shop's labels: "SIZE 1.0m", "FEVER 3s", "FRUITS 1" and their Japanese and Chinese
// forms, for the stored start length and the fever and fruit levels.
std::string IncrementalLengthText(SystemLanguage language, int startSegments);
std::string IncrementalFeverText(SystemLanguage language, int feverLevel);
std::string IncrementalFruitsText(SystemLanguage language, int fruitsLevel);

}  // namespace snake
