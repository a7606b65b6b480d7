// The upgrade shop on the real scene and a real store: its panel and effects per cohort, the
// labels in the language cases, buying with gold, the video offer and its one use per level, the
// cap, the placement tag and the video closed early.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "flow/cohort.h"
#include "flow/progress_keys.h"
#include "food/fever_bar.h"
#include "food/food_holder.h"
#include "platform/input/system_language.h"
#include "platform/publisher/publisher.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "snake/snake_controller_vertical.h"
#include "support/game_fixture.h"
#include "support/saved_progress.h"
#include "ui/incremental_manager.h"
#include "ui/ui_manager.h"

namespace snake::testing {
namespace {

constexpr const char* kPanel = "/Canvas/Menu/UpgradePanel/";

struct Saved {
  int gold = 0;
  int startSegments = 6;
  int length = 0, fever = 0, fruits = 0;  // upgrade levels
};

class UpgradeShopTest : public GameFixture {
 protected:
  void TearDown() override {
    GameFixture::TearDown();
    Language::Reset();
  }

  // A player at level 1 with this gold, start length and upgrade levels.
  static void Save(const Saved& s) {
    SaveProgressAt(1, s.startSegments);
    Store::SetInt(keys::kGold, s.gold);
    Store::SetInt(keys::kIncrementalLength, s.length);
    Store::SetInt(keys::kIncrementalFever, s.fever);
    Store::SetInt(keys::kIncrementalFruits, s.fruits);
    Store::Save();
  }

  IncrementalManager& Shop() { return *Singleton<IncrementalManager>::Instance(); }
  UIManager& Ui() { return *Singleton<UIManager>::Instance(); }
  // Prices the test chooses, with the buttons refreshed for them.
  void SetPrices(std::vector<int> prices, std::vector<int> fruitsPrices) {
    Shop().prices = std::move(prices);
    Shop().fruitsPrices = std::move(fruitsPrices);
    Ui().UpdateIncrementalButtons();
  }

  SceneObject& Widget(const std::string& name) {
    SceneObject* o = Find(kPanel + name);
    EXPECT_NE(o, nullptr) << name;
    return *o;
  }
  bool Shown(const std::string& name) { return Widget(name).ActiveSelf(); }
  std::string TextOf(const std::string& name) {
    Text* t = Widget(name).GetComponent<Text>();
    return t ? t->text : "(no text)";
  }
  Button& ButtonOf(const std::string& name) { return *Widget(name).GetComponent<Button>(); }
  // The gold button, the video button and the price of one upgrade ("Length", "Fever", "Fruits").
  struct Pair {
    bool gold, video, interactable;
    std::string price;
  };
  Pair PairOf(const std::string& kind) {
    return {Shown(kind + "Btn"), Shown(kind + "RVBtn"), ButtonOf(kind + "Btn").interactable, TextOf(kind + "Btn/Price")};
  }
  // Plays out a rewarded video that a press asks for (the headless video lasts 5 s).
  void Video(AdOutcome outcome, const std::string& button) {
    Publisher::ScriptAd(outcome);
    EXPECT_TRUE(ButtonOf(button).Press()) << button;
    Seconds(5.5);
  }
};

const char* const kKinds[] = {"Length", "Fever", "Fruits"};

// --- per cohort

struct CohortCase {
  const char* cohort;
  bool panel;            // the shop replaces the gold buy panel
  float feverSeconds;    // with fever level 2
  int holderChoices;     // of a five-fruit holder, at fruit level 2
};

TEST_F(UpgradeShopTest, OnlyTheIncrementalCohortsShowTheShopAndFeelItsLevels) {
  const CohortCase cases[] = {
      {"", false, 15, 3},
      {"newIncremental", true, 5, 4},
      {"starFever", false, 15, 3},
      {"starFever_newIncremental", true, 5, 4},
      {"noFever", false, 0, 3},
  };
  for (const CohortCase& c : cases) {
    SCOPED_TRACE(std::string("cohort '") + c.cohort + "'");
    Save({.gold = 30, .startSegments = 7, .length = 1, .fever = 2, .fruits = 2});
    StartGame(c.cohort);
    // The levels are read in every cohort.
    EXPECT_EQ(Shop().lengthLevel, 1);
    EXPECT_EQ(Shop().feverLevel, 2);
    EXPECT_EQ(Shop().fruitsLevel, 2);
    EXPECT_EQ(Find("/Canvas/Menu/UpgradePanel")->ActiveSelf(), c.panel);
    EXPECT_EQ(Find("/Canvas/Menu/PanelBuyNormal")->ActiveSelf(), !c.panel);
    EXPECT_EQ(TextOf("LengthBtn/Level"), c.panel ? "SIZE 1.2m" : "") << "refreshed only where shown";
    EXPECT_EQ(FoodHolder::Choices(5, Shop().fruitsLevel), c.holderChoices);

    // A five-fruit holder of the level draws from its first holderChoices fruits.
    std::vector<FoodHolder*> holders;
    PlacedLevel()->GetComponentsInChildren(holders);
    for (FoodHolder* h : holders)
      for (int i = c.holderChoices; i < h->Object().ChildCount() && h->Object().ChildCount() == 5; ++i)
        EXPECT_FALSE(h->Object().Child(i).ActiveSelf()) << h->Object().Path() << " shows fruit " << i;

    Controller().StartLevel();
    Frames(2);
    FeverBar& gauge = *Singleton<FeverBar>::Instance();
    if (c.feverSeconds > 0) EXPECT_FLOAT_EQ(gauge.feverTime, c.feverSeconds);
    else EXPECT_FALSE(gauge.Object().ActiveSelf());
  }
}

// --- labels

struct LabelCase {
  const char* tag;
  const char* length;
  const char* fever;
  const char* fruits;
};

TEST_F(UpgradeShopTest, ANewGameLabelsTheUpgradesInTheLanguageOfTheSystem) {
  const LabelCase cases[] = {
      {"en", "SIZE 1.0m", "FEVER 3s", "FRUITS 1"},
      {"fr", "SIZE 1.0m", "FEVER 3s", "FRUITS 1"},
      {"ja", "長さ 1.0m", "暴走 3秒", "果物 1"},
      {"zh", "尺寸 1.0米", "暴走 3秒", "水果 X1"},
      {"zh-Hant", "尺寸 1.0米", "暴走 3秒", "水果 X1"},
      {"zh-Hans", "尺寸 1.0米", "暴走 3秒", "水果 X1"},
  };
  for (const LabelCase& c : cases) {
    SCOPED_TRACE(c.tag);
    ASSERT_TRUE(Language::SetFromOption(c.tag));
    StartGame("newIncremental");  // an empty store: a new game
    ASSERT_EQ(Store::GetInt(keys::kStartSegments), 6);
    EXPECT_EQ(TextOf("LengthBtn/Level"), c.length);
    EXPECT_EQ(TextOf("LengthRVBtn/Level"), c.length);
    EXPECT_EQ(TextOf("FeverBtn/Level"), c.fever);
    EXPECT_EQ(TextOf("FeverRVBtn/Level"), c.fever);
    EXPECT_EQ(TextOf("FruitsBtn/Level"), c.fruits);
    EXPECT_EQ(TextOf("FruitsRVBtn/Level"), c.fruits);
  }
}

// --- gold

TEST_F(UpgradeShopTest, GoldBuysALengthLevelThatRebuildsTheSnakeAndEachUpgradeReadsPricesAtItsOwnLevel) {
  Save({.gold = 100});
  StartGame("newIncremental");
  SetPrices({50, 80, 120}, {60, 90});
  for (const char* kind : {"Length", "Fever"}) {
    Pair p = PairOf(kind);
    EXPECT_TRUE(p.gold && !p.video && p.interactable) << kind;
    EXPECT_EQ(p.price, "50") << kind;
  }
  EXPECT_EQ(PairOf("Fruits").price, "60");

  ASSERT_TRUE(ButtonOf("LengthBtn").Press());
  Frames(1);
  EXPECT_EQ(LevelController::Gold, 50);
  EXPECT_EQ(Store::GetInt(keys::kGold), 50);
  EXPECT_EQ(Shop().lengthLevel, 1);
  EXPECT_EQ(Store::GetInt(keys::kIncrementalLength), 1);
  EXPECT_EQ(Store::GetInt(keys::kStartSegments), 7);
  SnakeControllerVertical& snake = *Controller().SCV.Get();
  EXPECT_EQ(snake.segments, 7);
  EXPECT_EQ(snake.elements.size(), 7u) << "the snake is rebuilt with the new start length";
  EXPECT_EQ(Shop().GetPrice(INCREMENTAL_TYPE::LENGTH), 80);
  EXPECT_EQ(PairOf("Fever").price, "50") << "the fever price reads its own level";
  EXPECT_EQ(TextOf("LengthBtn/Level"), "SIZE 1.2m");
  EXPECT_TRUE(PairOf("Fever").interactable) << "50 gold left buys the fever level";
  EXPECT_FALSE(PairOf("Length").gold) << "80 is more than is left: offered by video";
  EXPECT_TRUE(PairOf("Length").video);
  LevelController::Gold = 100;
  Store::SetInt(keys::kGold, 100);
  Ui().UpdateIncrementalButtons();
  EXPECT_EQ(PairOf("Length").price, "80") << "shown once the gold covers it";
}

// A length level sets the start length outright: segments bought earlier are overwritten.
TEST_F(UpgradeShopTest, ALengthLevelSetsTheStartLengthFromTheLevelAlone) {
  Save({.gold = 100, .startSegments = 11});
  StartGame("newIncremental");
  SetPrices({50, 80}, {60});
  ASSERT_TRUE(ButtonOf("LengthBtn").Press());
  EXPECT_EQ(Store::GetInt(keys::kStartSegments), 7);
  EXPECT_EQ(Controller().SCV->segments, 7);
}

// Buy refuses when the gold in play is short of the price; the level must not come for free.
TEST_F(UpgradeShopTest, AnUpgradeThatTheGoldDoesNotPayForIsNotGranted) {
  Save({.gold = 100});
  StartGame("newIncremental");
  SetPrices({50, 80}, {60});
  LevelController::Gold = 20;  // the stored gold, which the button asks, still reads 100
  ASSERT_TRUE(ButtonOf("FeverBtn").Press());
  EXPECT_EQ(Shop().feverLevel, 0);
  EXPECT_EQ(Store::GetInt(keys::kIncrementalFever), 0);
  EXPECT_EQ(LevelController::Gold, 20);
  ASSERT_NE(EventLog::Last("error"), nullptr);
  EXPECT_EQ(std::get<std::string>(*EventLog::Last("error")->Field("message")),
            "ERROR: TRIED TO SPEND 50 COINS OUT OF 20 TOTAL");
}

// --- the video offer

TEST_F(UpgradeShopTest, UnaffordableUpgradesAreOfferedByVideoUntilOneVideoUpgradeOfTheLevel) {
  Save({.gold = 10});
  StartGame("newIncremental");
  SetPrices({25, 40}, {50});
  for (const char* kind : kKinds) {
    Pair p = PairOf(kind);
    EXPECT_FALSE(p.gold) << kind;
    EXPECT_TRUE(p.video) << kind;
  }
  Video(AdOutcome::Watch, "FruitsRVBtn");
  EXPECT_TRUE(Ui().hasSeenRV);
  EXPECT_EQ(Shop().fruitsLevel, 1);
  for (const char* kind : {"Length", "Fever"}) {
    Pair p = PairOf(kind);
    EXPECT_TRUE(p.gold && !p.video) << kind << ": the gold button shows";
    EXPECT_FALSE(p.interactable) << kind << ": greyed out";
    EXPECT_EQ(p.price, "25") << kind;
  }
  EXPECT_EQ(PairOf("Fruits").price, "MAX LVL");

  // The next level offers the video again.
  Controller().NextLevel();
  Frames(2);
  SetPrices({25, 40}, {50});
  EXPECT_FALSE(Ui().hasSeenRV);
  EXPECT_TRUE(PairOf("Length").video);
  EXPECT_TRUE(PairOf("Fever").video);
}

TEST_F(UpgradeShopTest, AFreeFeverUpgradeIsTaggedAndGrantedEvenWhenTheVideoIsClosedEarly) {
  Save({.gold = 0});
  StartGame("newIncremental");
  Video(AdOutcome::Close, "FeverRVBtn");
  const RecordedEvent* shown = nullptr;
  for (const RecordedEvent& e : EventLog::Captured())
    if (e.name == "rewarded" && std::get<std::string>(*e.Field("outcome")) == "shown") shown = &e;
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(std::get<std::string>(*shown->Field("tag")), "BuyIncrementalFever");
  EXPECT_EQ(IncrementalManager::PlacementTag(INCREMENTAL_TYPE::LENGTH), "BuyIncrementalLength");
  EXPECT_EQ(IncrementalManager::PlacementTag(INCREMENTAL_TYPE::FRUITS), "BuyIncrementalFruits");
  EXPECT_EQ(Shop().feverLevel, 1) << "closed early, granted all the same";
  EXPECT_EQ(Store::GetInt(keys::kIncrementalFever), 1);
  EXPECT_EQ(TextOf("FeverBtn/Level"), "FEVER 4s") << "the buttons are refreshed";
  EXPECT_EQ(TextOf("FeverRVBtn/Level"), "FEVER 4s");
}

TEST_F(UpgradeShopTest, AVideoButtonWithoutAVideoDoesNothing) {
  Save({.gold = 0});
  StartGame("newIncremental", /*videos=*/false);
  EXPECT_TRUE(PairOf("Length").video) << "shown whether or not a video is loaded";
  ASSERT_TRUE(ButtonOf("LengthRVBtn").Press());
  Seconds(6);
  EXPECT_EQ(Shop().lengthLevel, 0);
  EXPECT_FALSE(Ui().hasSeenRV);
  EXPECT_EQ(CountEvents("rewarded"), 0);
}

// --- the cap

TEST_F(UpgradeShopTest, AtTheCapThePriceReadsMaxLvlAndNothingIsSold) {
  Save({.gold = 1000});
  StartGame("newIncremental");
  Store::SetInt(keys::kIncrementalLength, static_cast<int>(Shop().prices.size()));
  Controller().Restart();  // the levels are read when the scene is made
  Frames(2);
  Pair p = PairOf("Length");
  EXPECT_EQ(p.price, "MAX LVL");
  EXPECT_TRUE(p.gold);
  EXPECT_FALSE(p.interactable);
  EXPECT_FALSE(p.video);
  EXPECT_EQ(Shop().GetPrice(INCREMENTAL_TYPE::LENGTH), -1) << "a level at the cap has no price";
  Shop().Purchase(INCREMENTAL_TYPE::LENGTH, false);
  Shop().Purchase(INCREMENTAL_TYPE::LENGTH, true);
  Seconds(6);
  EXPECT_EQ(Shop().lengthLevel, static_cast<int>(Shop().prices.size()));
  EXPECT_EQ(LevelController::Gold, 1000);
  EXPECT_TRUE(PairOf("Fever").interactable) << "the fever level is not at the cap";
}

TEST_F(UpgradeShopTest, AStoredLevelBelowZeroIsReadAsZero) {
  Save({.gold = 100, .fever = -4});
  StartGame("newIncremental");
  EXPECT_EQ(Shop().feverLevel, 0);
  EXPECT_EQ(PairOf("Fever").price, std::to_string(Shop().prices[0]));
  EXPECT_EQ(TextOf("FeverBtn/Level"), "FEVER 3s");
}

// The content's tables: prices rise with the level, and the fruit cap is where every fruit of a
// five-fruit holder takes part.
TEST_F(UpgradeShopTest, TheScenesPriceTablesRiseAndCapTheFruitsAtAFullHolder) {
  StartGame("newIncremental");
  const IncrementalManager& shop = Shop();
  ASSERT_GE(shop.prices.size(), 5u);
  for (size_t i = 1; i < shop.prices.size(); ++i) EXPECT_GT(shop.prices[i], shop.prices[i - 1]);
  for (size_t i = 1; i < shop.fruitsPrices.size(); ++i) EXPECT_GT(shop.fruitsPrices[i], shop.fruitsPrices[i - 1]);
  EXPECT_EQ(FoodHolder::Choices(5, static_cast<int>(shop.fruitsPrices.size())), 5);
  EXPECT_LT(FoodHolder::Choices(5, static_cast<int>(shop.fruitsPrices.size()) - 1), 5);
}

}  // namespace
}  // namespace snake::testing
