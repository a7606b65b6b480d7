// The interface manager on the real scene: level labels in the four language cases, the start
// length with its unit, price and gold, the buy-button variants, the bonus button, the skin bar
// and its buttons, settings and consent, and the cross-promotion placements by cohort.
#include <gtest/gtest.h>

#include <string>

#include "flow/cohort.h"
#include "support/game_fixture.h"
#include "platform/input/system_language.h"
#include "platform/ui/button.h"
#include "platform/ui/button_actions.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "ui/ui_manager.h"

namespace snake::testing {
namespace {

// Each test starts the game itself, because the cohort, the videos and sometimes the language have
// to be set before the start. The helpers look objects up by scene path and use the manager of the
// running game, so they work only after that start.
class UiManagerTest : public GameFixture {
 protected:
  // The language is shared by the whole process, so one left set here would change the texts that
  // the next test reads.
  void TearDown() override {
    GameFixture::TearDown();
    Language::Reset();
  }

  // Looks the manager up at each call, so a test that starts the game again in a loop gets the new
  // one. Keep no reference across a restart.
  UIManager& Manager() { return *Singleton<UIManager>::Instance(); }
  // Uses EXPECT because gtest's ASSERT cannot return from a function with a result. A missing
  // object or text is recorded as a failure and gives an empty string, so the test goes on without
  // a null access.
  std::string TextAt(const std::string& path) {
    SceneObject* o = Find(path);
    EXPECT_NE(o, nullptr) << path;
    Text* t = o ? o->GetComponent<Text>() : nullptr;
    EXPECT_NE(t, nullptr) << path << " has no text";
    return t ? t->text : "";
  }
  // A missing object counts as not shown but is also recorded as a failure, so
  // EXPECT_FALSE(Shown(...)) does not pass on a mistyped path.
  bool Shown(const std::string& path) {
    SceneObject* o = Find(path);
    EXPECT_NE(o, nullptr) << path;
    return o && o->ActiveSelf();
  }
  // An ASSERT in here leaves only this helper; the calling test carries on with the failure
  // recorded.
  void Press(const std::string& path) {
    SceneObject* o = Find(path);
    ASSERT_NE(o, nullptr) << path;
    Button* b = o->GetComponent<Button>();
    ASSERT_NE(b, nullptr) << path;
    EXPECT_TRUE(b->Press()) << path << " could not be pressed";
  }

  // These paths must match the object names in the scene; a rename there makes the lookups in the
  // helpers fail.
  static constexpr const char* kLevelN = "/Canvas/Menu/LevelN";
  static constexpr const char* kLength = "/Canvas/Menu/PanelBuyNormal/CurStartLength";
  static constexpr const char* kPrice = "/Canvas/Menu/PanelBuyNormal/NormalBuyBtn/Price";
  static constexpr const char* kGold = "/Canvas/Menu/Gold/GoldText";
  static constexpr const char* kBuy = "/Canvas/Menu/PanelBuyNormal/NormalBuyBtn";
  static constexpr const char* kBuyAd = "/Canvas/Menu/PanelBuyNormal/NormalBuyBtnAd";
  static constexpr const char* kPanelNormal = "/Canvas/Menu/PanelBuyNormal";
  static constexpr const char* kPanelAd = "/Canvas/Menu/PanelBuyAd";
  static constexpr const char* kBonus = "/Canvas/EndGame/BonusBtn";
  static constexpr const char* kBar = "/Canvas/EndGame/SkinBar";
  static constexpr const char* kBarImage = "/Canvas/EndGame/SkinBar/Bar";
  static constexpr const char* kBarPercent = "/Canvas/EndGame/SkinBar/Percent";
  static constexpr const char* kGetIt = "/Canvas/EndGame/GetItBtn";
  static constexpr const char* kLoseIt = "/Canvas/EndGame/LoseItBtn";
  static constexpr const char* kSkin = "/Canvas/EndGame/SkinBtn";
  static constexpr const char* kNext = "/Canvas/EndGame/NextBtn";
  static constexpr const char* kSettings = "/Canvas/Settings";
};

// --- labels

struct LabelCase {
  // The tag is given to the language option, and the label is the whole text expected for level
  // 12.
  const char* tag;
  const char* label;
};

// Each button of the scene names an action that the component on its target declares with its
// fields, so every press does something.
TEST_F(UiManagerTest, EveryButtonOfTheSceneIsBoundToAnActionItsTargetDeclares) {
  StartGame();
  int buttons = 0;
  for (Component* c : CurrentScene().AllComponents()) {
    auto* button = dynamic_cast<Button*>(c);
    if (!button || !c->IsAlive()) continue;
    ++buttons;
    // Names the button and its action in a failure, as the checks below would not say which one of
    // the scene they were at.
    SCOPED_TRACE(button->Object().Path() + " -> " + button->action);
    // Stops the test when there is no target, because the next line dereferences it.
    ASSERT_TRUE(button->target);
    EXPECT_NE(ButtonActions::Find(*button->target, button->action), nullptr);
  }
  // The lower bound keeps the test from passing on a scene in which the loop found few buttons or
  // none.
  EXPECT_GE(buttons, 17) << "the menu, in-game, win, loss and settings buttons of content/scene.json";
  EXPECT_FALSE(Log::Contains("has the operation", LogLevel::Error));
}

TEST_F(UiManagerTest, LevelLabelForLevel12InTheFourLanguageCases) {
  const LabelCase cases[] = {
      {"zh-Hant", "級 12"}, {"zh_TW.UTF-8", "級 12"}, {"zh", "級 12"},
      {"zh-Hans", "关卡 12"}, {"ja", "ステージ 12"}, {"fr", "LEVEL 12"},
  };
  StartGame();
  for (const LabelCase& c : cases) {
    ASSERT_TRUE(Language::SetFromOption(c.tag)) << c.tag;
    // Raising the event by hand has the labels written for level 12 without playing up to it. The
    // language changes after the start, so the text must be chosen when the event arrives, not
    // once at start-up.
    LevelController::OnLevelLoaded.Raise(12);
    EXPECT_EQ(TextAt(kLevelN), c.label) << c.tag;
    LevelController::OnLevelWon.Raise(12);
    EXPECT_EQ(TextAt("/Canvas/EndGame/LevelNEndScreen"), c.label) << c.tag;
  }
}

// The language is set before the start, so "ステージ 1" can stand there right afterwards only if the
// manager was already listening when the first level was loaded. The flag is then set by hand to
// see the next event clear it.
TEST_F(UiManagerTest, TheLoadedEventIsHeardDuringStartUp) {
  Language::Set(SystemLanguage::Japanese);
  StartGame();
  EXPECT_EQ(TextAt(kLevelN), "ステージ 1");
  Manager().hasSeenRV = true;
  LevelController::OnLevelLoaded.Raise(2);
  EXPECT_FALSE(Manager().hasSeenRV) << "a loaded level clears the video flag";
}

// The manager is not the only listener (the fever gauge and the wings hear wins and losses too),
// but once the scene is gone no handler of it is left on any level event.
TEST_F(UiManagerTest, HandlersAreDetachedWithTheScene) {
  StartGame();
  EXPECT_GE(LevelController::OnLevelLoaded.SubscriberCount(), 1);
  EXPECT_GE(LevelController::OnLevelWon.SubscriberCount(), 1);
  EXPECT_GE(LevelController::OnLevelStarted.SubscriberCount(), 1);
  // Destroys the running game while the events, being static, live on. A handler left behind would
  // be called on a manager that is gone, so each count has to fall to zero.
  loop_.reset();
  EXPECT_EQ(LevelController::OnLevelLoaded.SubscriberCount(), 0);
  EXPECT_EQ(LevelController::OnLevelWon.SubscriberCount(), 0);
  EXPECT_EQ(LevelController::OnLevelStarted.SubscriberCount(), 0);
  EXPECT_EQ(LevelController::OnLevelLost.SubscriberCount(), 0);
}

// --- start length, price and gold

struct UnitCase {
  const char* tag;
  const char* length;
};

// The lengths fit 0.2 for each segment after the head: 6 segments give (6 - 1) * 0.2 = 1.0, 1
// gives 0.0 and 57 give 11.2. Only the unit changes with the language; the price of 15 and the
// gold stay the same.
TEST_F(UiManagerTest, StartLengthInMetresWithTheUnitOfTheLanguage) {
  const UnitCase cases[] = {
      {"zh", "1.0米"}, {"zh-Hant", "1.0米"}, {"zh-Hans", "1.0米"}, {"ja", "1.0m"}, {"en", "1.0m"},
  };
  StartGame();
  for (const UnitCase& c : cases) {
    ASSERT_TRUE(Language::SetFromOption(c.tag));
    Manager().UpdatePricesGold(6, 10);
    EXPECT_EQ(TextAt(kLength), c.length) << c.tag;
    EXPECT_EQ(TextAt(kPrice), "15");
    EXPECT_EQ(TextAt(kGold), "10");
  }
  EXPECT_EQ(StartLengthText(SystemLanguage::Other, 1), "0.0m") << "the head is not counted";
  EXPECT_EQ(StartLengthText(SystemLanguage::Other, 57), "11.2m");
}

// The first two fields set the case up; the other three say whether the gold button, the video
// button and the video panel are then shown.
struct BuyCase {
  int gold;
  bool videos;
  bool goldButton, videoButton, videoPanel;
};

TEST_F(UiManagerTest, BuyButtonVariantByGoldAndVideo) {
  const BuyCase cases[] = {
      {10, true, false, true, true},   // short of 15: the video buys it
      {15, true, true, false, true},   // enough gold: the gold button, and the video panel still
      {10, false, true, false, false}, // no video: the purchase itself refuses the short gold
      {40, false, true, false, false},
  };
  for (const BuyCase& c : cases) {
    // Whether videos are available is settled at the start, so each case starts the game anew.
    StartGame("", c.videos);
    // At 6 segments the price is 15, so 10 gold is too little and 15 is just enough.
    Manager().UpdatePricesGold(6, c.gold);
    SCOPED_TRACE("gold " + std::to_string(c.gold) + (c.videos ? " with videos" : " without videos"));
    EXPECT_EQ(Shown(kBuy), c.goldButton);
    EXPECT_EQ(Shown(kBuyAd), c.videoButton);
    EXPECT_EQ(Shown(kPanelAd), c.videoPanel);
  }
}

// Follows one purchase through all three texts: 20 gold less the price of 15 leaves 5, 7 segments
// measure (7 - 1) * 0.2 = 1.2, and the next segment costs 18.
TEST_F(UiManagerTest, MenuAfterBuyingOneSegmentWithGold) {
  StartGame();
  LevelController::Gold = 20;
  // The gold was written straight to the static field, so the menu has to be refreshed before the
  // buttons agree with it.
  Controller().UpdatePricesGold();
  ASSERT_TRUE(Shown(kBuy)) << "enough gold: the gold button";
  Press(kBuy);
  EXPECT_EQ(TextAt(kLength), "1.2m") << "a new game starts at 6 segments, one more is 7";
  EXPECT_EQ(TextAt(kPrice), "18");
  EXPECT_EQ(TextAt(kGold), "5");
}

// --- bonus button

TEST_F(UiManagerTest, BonusButtonShowsItsMultiplier) {
  StartGame();
  Manager().EnableBonusBtn(4);
  EXPECT_TRUE(Shown(kBonus));
  EXPECT_EQ(TextAt("/Canvas/EndGame/BonusBtn/Multiplier"), "x4");
  EXPECT_EQ(TextAt("/Canvas/EndGame/BonusBtn/Video"), "▶") << "only the first text is the label";
  Manager().DisableBonusBtn();
  EXPECT_FALSE(Shown(kBonus));
}

// --- skins

TEST_F(UiManagerTest, OutsideTheSkinCohortTheBarAndItsButtonsAreHidden) {
  Store::SetFloat("Skin1", 1.0f);
  Store::SetInt("curSkin", 2);
  StartGame("LevelEnd");
  // Two skins at 1 would show the skin button in the skin cohort, and skin 2 stands half won, so
  // it is the cohort alone that hides the bar and the buttons here.
  LevelController::skins = {1, 1, 0.5f, 0, 0};
  Manager().SetUpSkins();
  EXPECT_FALSE(Shown(kBar));
  EXPECT_FALSE(Shown(kGetIt));
  EXPECT_FALSE(Shown(kLoseIt));
  EXPECT_FALSE(Shown(kSkin));
  EXPECT_TRUE(Shown(kNext));
}

// The target is an index into the skins, and its value is the progress: skin 2 at 0.75 fills the
// bar to 0.75 and reads "75%". The bar sprites start with skin 1, so target 2 takes entry 1 of the
// array.
TEST_F(UiManagerTest, SkinBarShowsTheTargetSpriteFillAndPercent) {
  StartGame(cohort::kSkins);
  LevelController::skins = {1, 0, 0.75f, 0, 0};
  LevelController::curSkin = 2;
  Manager().SetUpSkins();
  Image* bar = Find(kBarImage)->GetComponent<Image>();
  EXPECT_TRUE(Shown(kBar));
  EXPECT_EQ(bar->sprite.name, Manager().snakesCol[1].name);
  EXPECT_EQ(bar->sprite.name, "sprites/ui_skin_bar_2.png");
  EXPECT_FLOAT_EQ(bar->fillAmount, 0.75f);
  EXPECT_EQ(TextAt(kBarPercent), "75%");
}

// The skins' progress by index, where 1 means unlocked, and whether the skin button is then shown.
struct SkinButtonCase {
  std::vector<float> skins;
  bool shown;
};

// Only entries that have reached 1 count. The last case adds up to 2.5 but has a single unlocked
// skin, so the button stays hidden.
TEST_F(UiManagerTest, SkinButtonNeedsTwoUnlockedSkins) {
  const SkinButtonCase cases[] = {
      {{1, 0, 0, 0, 0}, false},
      {{1, 0, 0, 1, 0}, true},
      {{1, 0.5f, 0.75f, 0.25f, 0}, false},
  };
  StartGame(cohort::kSkins);
  for (const SkinButtonCase& c : cases) {
    LevelController::skins = c.skins;
    LevelController::curSkin = 1;
    Manager().SetUpSkins();
    EXPECT_EQ(Shown(kSkin), c.shown);
  }
}

TEST_F(UiManagerTest, NoTargetLeftHidesTheBar) {
  StartGame(cohort::kSkins);
  LevelController::skins = {1, 1, 1, 1, 1};
  // 100 marks that no target is left. It lies outside the five skins, so it must not be used as an
  // index.
  LevelController::curSkin = 100;
  Manager().SetUpSkins();
  EXPECT_FALSE(Shown(kBar));
  EXPECT_TRUE(Shown(kSkin));
}

// A target of 0 means none is chosen yet. With these values skins 2 and 4 are the ones still
// locked, so the choice must be one of them.
TEST_F(UiManagerTest, AnUnchosenTargetIsALockedSkinAndIsStored) {
  StartGame(cohort::kSkins);
  // Either locked skin is accepted, so several rounds give both a chance to come up. Each round
  // sets the target back to 0, or the earlier choice would stand.
  for (int round = 0; round < 8; ++round) {
    LevelController::skins = {1, 1, 0.5f, 1, 0};
    LevelController::curSkin = 0;
    Manager().SetUpSkins();
    const int target = LevelController::curSkin;
    EXPECT_TRUE(target == 2 || target == 4) << target;
    EXPECT_EQ(Store::GetInt("curSkin"), target);
    // No pending write means that the choice was saved and not merely set in memory.
    EXPECT_EQ(Store::PendingWrites(), 0) << "saved";
    EXPECT_EQ(TextAt(kBarPercent), target == 2 ? "50%" : "0%");
  }
  // Every skin won: no target is left.
  LevelController::skins = {1, 1, 1, 1, 1};
  // Asks for a new choice once more, now with nothing locked. The answer 100 is stored like any
  // other target.
  LevelController::curSkin = 0;
  Manager().SetUpSkins();
  EXPECT_EQ(LevelController::curSkin, 100);
  EXPECT_EQ(Store::GetInt("curSkin"), 100);
  EXPECT_FALSE(Shown(kBar));
}

// Skin 1 is the target and is full, so the video offer takes the place of the next button, and the
// way to decline it comes later.
TEST_F(UiManagerTest, AFullBarOffersTheVideoAndTheWayOutTwoSecondsLater) {
  StartGame(cohort::kSkins);
  LevelController::skins = {1, 1.0f, 0, 0, 0};
  LevelController::curSkin = 1;
  Manager().UpdateSkinBar();
  EXPECT_FLOAT_EQ(Store::GetFloat("Skin1"), 1.0f);
  EXPECT_EQ(TextAt(kBarPercent), "100%");
  EXPECT_TRUE(Shown(kGetIt));
  EXPECT_FALSE(Shown(kNext));
  EXPECT_FALSE(Shown(kLoseIt));
  // 1.8 seconds and then 0.4 more bring the clock to 2.2, so the two checks lie 0.2 seconds to
  // either side of the two-second delay and do not depend on the exact frame.
  Seconds(1.8);
  EXPECT_FALSE(Shown(kLoseIt)) << "too early";
  Seconds(0.4);
  EXPECT_TRUE(Shown(kLoseIt));
  EXPECT_TRUE(Shown(kGetIt));
}

// With no video to offer, a full bar must still leave a way on, so the next button shows at once.
TEST_F(UiManagerTest, AFullBarWithoutAVideoShowsOnlyNext) {
  StartGame(cohort::kSkins, /*videos=*/false);
  LevelController::skins = {1, 1.0f, 0, 0, 0};
  LevelController::curSkin = 1;
  Manager().UpdateSkinBar();
  EXPECT_FALSE(Shown(kGetIt));
  EXPECT_FALSE(Shown(kLoseIt));
  EXPECT_TRUE(Shown(kNext));
  // Waits past the two seconds after which the way out would appear if the video had been offered.
  Seconds(2.5);
  EXPECT_FALSE(Shown(kLoseIt));
}

TEST_F(UiManagerTest, APartBarStoresItsProgressAndShowsNext) {
  StartGame(cohort::kSkins);
  LevelController::skins = {1, 0.5f, 0, 0, 0};
  LevelController::curSkin = 1;
  Manager().UpdateSkinBar();
  EXPECT_FLOAT_EQ(Find(kBarImage)->GetComponent<Image>()->fillAmount, 0.5f);
  EXPECT_EQ(TextAt(kBarPercent), "50%");
  // The progress is stored under "Skin" followed by the target's index, here 0.5 under Skin1, and
  // is saved at once.
  EXPECT_FLOAT_EQ(Store::GetFloat("Skin1"), 0.5f);
  EXPECT_EQ(Store::PendingWrites(), 0);
  EXPECT_FALSE(Shown(kGetIt));
  EXPECT_TRUE(Shown(kNext));
}

// --- settings, consent, cross-promotion

TEST_F(UiManagerTest, SettingsOpenAndCloseAndPrivacyShowsTheCrossPromotionAfterConsent) {
  StartGame();
  Press("/Canvas/Menu/SettingsBtn");
  EXPECT_TRUE(Shown(kSettings));
  Press("/Canvas/Settings/Panel/CloseBtn");
  EXPECT_FALSE(Shown(kSettings));

  Press("/Canvas/Menu/SettingsBtn");
  // Counted just before the press, so placements shown earlier, at the start for instance, do not
  // matter; the consent must add exactly one.
  const int shownBefore = CountEvents("cross_promo");
  Press("/Canvas/Settings/Panel/PrivacyBtn");
  EXPECT_FALSE(Shown(kSettings)) << "closed at once, not when the consent screen closes";
  EXPECT_EQ(CountEvents("cross_promo"), shownBefore);
  Seconds(2);  // the local consent screen closes by itself
  EXPECT_EQ(CountEvents("cross_promo"), shownBefore + 1);
}

// The cohort and the region go into the configuration; the other four fields say which placement
// and which buying panel are shown.
struct PlacementCase {
  const char* cohort;
  bool regional;
  bool right, left, goldPanel, upgradePanel;
};

TEST_F(UiManagerTest, CrossPromotionPlacementsAndTheUpgradePanelByCohortAndRegion) {
  const PlacementCase cases[] = {
      {"", false, true, false, true, false},
      {"Skins", false, true, false, true, false},
      {"starFever", false, true, false, true, false},
      {"noFever", false, true, false, true, false},
      {"newIncremental", false, false, true, false, true},
      {"starFever_newIncremental", false, false, true, false, true},
      // a regional build leaves both placements and both panels as the scene has them
      {"newIncremental", true, false, false, true, false},
  };
  for (const PlacementCase& c : cases) {
    PublisherConfig config;
    config.cohort = {true, c.cohort, false};
    config.regional = c.regional;
    // The configuration is handed over at the start, so each row of the table needs a new game.
    // The last row pairs a cohort that would move the placement left with a regional build, and
    // the region decides.
    StartGameWith(config);
    SCOPED_TRACE(std::string(c.cohort) + (c.regional ? " regional" : ""));
    EXPECT_EQ(Shown("/CrossPromo"), c.right);
    EXPECT_EQ(Shown("/CrossPromoLeft"), c.left);
    EXPECT_EQ(Shown(kPanelNormal), c.goldPanel);
    EXPECT_EQ(Shown("/Canvas/Menu/UpgradePanel"), c.upgradePanel);
  }
}

// --- buttons bound through the manager

TEST_F(UiManagerTest, LossScreenButtonsAreBoundThroughTheManager) {
  StartGame();
  for (const char* path : {"/Canvas/DeathBg/Panel/RestartBtnEnd", "/Canvas/DeathBg/Panel/NoThankYou",
                           "/Canvas/DeathBg/Panel/SkipBtn", "/Canvas/InGame/SkipBtnInGame"}) {
    Button* b = Find(path)->GetComponent<Button>();
    // The target is the manager's own object, so a press looks for its action among the components
    // there.
    EXPECT_EQ(b->target.Get(), &Manager().Object()) << path;
  }
}

TEST_F(UiManagerTest, EveryButtonNamesARegisteredOperation) {
  StartGame();
  // Two frames let errors raised just after the start reach the event log before they are counted.
  Frames(2);
  EXPECT_EQ(CountEvents("error"), 0) << "a button names an operation nobody registered";
}

}  // namespace
}  // namespace snake::testing
