/*
 * Runs the gold economy through the live game: buying start length, payment at the win or fruit by
 * fruit, and the rewarded videos for bonus and length. A typical test saves progress, starts the
 * game, calls the controller directly and then compares the static Gold, the stored value and the
 * text on screen, which are separate and have to agree. Tests that start the game in a loop reset
 * the statics first and save afterwards, because the new scene takes its values from the store.
 */
#include "flow/cohort.h"
#include "food/food.h"
#include "platform/content/content.h"
#include "gold_fixture.h"
#include "platform/core/log.h"
#include "platform/ui/ui_transform.h"

namespace snake::testing {
namespace {

class GoldTest : public GoldFixture {
 protected:
  // Reads the store and not the controller, so a test can tell saved gold from gold that is held
  // only in memory.
  int StoredGold() { return Store::GetInt(keys::kGold); }
  int StoredLength() { return Store::GetInt(keys::kStartSegments); }
  // The images of the bonus animation: the children of the interface manager's first child.
  int FlyingImages() { return Ui().Object().Child(0).ChildCount(); }
};

TEST_F(GoldTest, BuyingLengthWithGoldSpendsThePriceAndShowsTheNextOne) {
  StartGame();
  // Set in memory only, so the stored 5 below has to come from the purchase. Six segments cost 15,
  // which leaves 5 of 20, and the seventh raises the price to 18.
  LevelController::Gold = 20;
  Controller().BuyLength();
  EXPECT_EQ(Snake().segments, 7);
  EXPECT_EQ(Snake().elements.size(), 7u) << "the snake was rebuilt with the new length";
  EXPECT_EQ(LevelController::Gold, 5);
  EXPECT_EQ(StoredGold(), 5);
  EXPECT_EQ(StoredLength(), 7);
  EXPECT_EQ(TextOf(Ui().curStartLength), "1.2m");
  EXPECT_EQ(TextOf(Ui().curStartLengthPrice), "18");
  EXPECT_EQ(TextOf(Ui().goldText), "5");
}

TEST_F(GoldTest, ShortOfGoldNothingIsBoughtAndAVideoIsOfferedWhenThereIsOne) {
  for (bool videos : {true, false}) {
    SCOPED_TRACE(videos ? "videos available" : "no videos");
    LevelController::ResetStatics();
    // 14 is one short of the price of 15, the closest amount that must still be refused.
    SaveProgress({.level = 2, .startSegments = 6, .gold = 14});
    StartGame("", videos);
    SnakeControllerVertical* before = Controller().SCV.Get();
    Controller().BuyLength();
    EXPECT_EQ(Controller().SCV.Get(), before) << "the snake is not rebuilt";
    EXPECT_EQ(Snake().segments, 6);
    EXPECT_EQ(LevelController::Gold, 14);
    EXPECT_EQ(StoredLength(), 6);
    EXPECT_EQ(TextOf(Ui().curStartLengthPrice), "15");
    EXPECT_EQ(Shown(Ui().NormalBuyBtnAd), videos);
    EXPECT_EQ(Shown(Ui().NormalBuyBtn), !videos);
  }
}

TEST_F(GoldTest, BuyRefusesMoreThanIsHeldWithTheErrorText) {
  // The refused purchase logs an error on purpose. The echo is a global switch, so it is turned on
  // again at the end for the tests that follow.
  Log::SetEchoErrors(false);
  SaveProgress({.level = 3, .gold = 50});
  StartGame();
  Controller().Buy(120);
  EXPECT_TRUE(Log::Contains("ERROR: TRIED TO SPEND 120 COINS OUT OF 50 TOTAL", LogLevel::Error));
  EXPECT_EQ(LevelController::Gold, 50);
  EXPECT_EQ(StoredGold(), 50);
  // Spending everything is allowed: the limit includes the amount held, so 50 of 50 passes and 51
  // does not.
  EXPECT_TRUE(Controller().CanBuy(50));
  EXPECT_FALSE(Controller().CanBuy(51));
  Controller().Buy(30);
  EXPECT_EQ(LevelController::Gold, 20);
  EXPECT_EQ(StoredGold(), 20);
  EXPECT_EQ(TextOf(Ui().goldText), "20");
  Log::SetEchoErrors(true);
}

TEST_F(GoldTest, AWinPaysTheFruitsAndTheWatchedBonusMultipliesThem) {
  StartGame();
  Controller().StartLevel();
  // The win pays one gold for each fruit whatever its kind, here 4 + 2 = 6.
  Controller().fruitsCollectedN = {4, 0, 2, 0, 0};
  Controller().FinishLevel(5);
  EXPECT_EQ(LevelController::Gold, 6);
  EXPECT_EQ(StoredGold(), 6);
  EXPECT_EQ(TextOf(Ui().fruitsCollected[0]), "6");
  ASSERT_TRUE(Shown(Ui().BonusBtn));
  EXPECT_EQ(Ui().BonusBtn->GetComponentInChildren<Text>(true)->text, "x5");

  // The win has already paid one share, so the x5 bonus adds the other four, 24 gold. The images
  // show all five shares, 6 x 5 = 30.
  Video(AdOutcome::Watch, [&] { Controller().GetBonus(); });
  EXPECT_FALSE(Shown(Ui().BonusBtn));
  EXPECT_EQ(LevelController::Gold, 30) << "6 at the win and 4 x 4 + 2 x 4 from the bonus";
  EXPECT_EQ(StoredGold(), 30);
  ASSERT_EQ(FlyingImages(), 30) << "20 apples and 10 pears";

  // Burst from the centre, they are drawn past the top-right corner, shrinking on the way.
  Seconds(3);
  // The target lies a tenth of the screen size beyond the corner, so an image that arrives there
  // is out of sight.
  const Vector2 corner{1.1f * static_cast<float>(Input::ScreenWidth()), 1.1f * static_cast<float>(Input::ScreenHeight())};
  SceneObject& images = Ui().Object().Child(0);
  for (int i = 0; i < images.ChildCount(); ++i) {
    UiTransform* image = images.Child(i).GetComponent<UiTransform>();
    ASSERT_NE(image, nullptr);
    EXPECT_LT(image->GetTransform().LocalScale().x, 0.1f) << "image " << i;
    EXPECT_LT((image->ScreenPosition() - corner).Length(), 150.0f) << "image " << i;
  }
}

TEST_F(GoldTest, TheBonusForNoFruitsGrantsNothingAndShowsNothing) {
  SaveProgress({.level = 2, .gold = 7});
  StartGame();
  // With no fruits collected the multiplier has nothing to work on: 3 x 0 adds no gold and creates
  // no images.
  Controller().FinishLevel(3);
  Video(AdOutcome::Watch, [&] { Controller().GetBonus(); });
  EXPECT_EQ(LevelController::Gold, 7);
  EXPECT_EQ(StoredGold(), 7);
  EXPECT_EQ(FlyingImages(), 0);
}

TEST_F(GoldTest, AClosedVideoGrantsNothing) {
  SaveProgress({.level = 2, .startSegments = 6, .gold = 3});
  StartGame();
  Controller().fruitsCollectedN = {2, 0, 0, 0, 0};
  Controller().FinishLevel(4);
  Video(AdOutcome::Close, [&] { Controller().GetBonus(); });
  Video(AdOutcome::Close, [&] { Controller().BuyLengthWithAd(); });
  Video(AdOutcome::Close, [&] { Controller().ExtraLengthAd(); });
  EXPECT_TRUE(Log::Contains("YouStopped", LogLevel::Message));
  // The 3 saved and the 2 paid at the win. Closing the bonus video withholds the extra gold but
  // does not take back the win's payment.
  EXPECT_EQ(LevelController::Gold, 5);
  EXPECT_EQ(Snake().segments, 6);
  EXPECT_EQ(StoredLength(), 6);
}

TEST_F(GoldTest, TheLengthVideoBuysASegmentForGoodAtNoCost) {
  SaveProgress({.level = 2, .startSegments = 6, .gold = 4});
  StartGame();
  // The 4 gold held would not cover the price of 15, so the segment can only come from the video.
  Video(AdOutcome::Watch, [&] { Controller().BuyLengthWithAd(); });
  EXPECT_EQ(Snake().segments, 7);
  EXPECT_EQ(StoredLength(), 7);
  EXPECT_EQ(LevelController::Gold, 4);
  EXPECT_EQ(TextOf(Ui().curStartLength), "1.2m");
}

TEST_F(GoldTest, TheExtraLengthVideoLastsForThisLevelOnly) {
  SaveProgress({.level = 2, .startSegments = 9});
  StartGame();
  Video(AdOutcome::Watch, [&] { Controller().ExtraLengthAd(); });
  // The video adds 5 segments to the 9 the snake starts with. The stored length stays at 9, and
  // that is what the next level builds from after WinAndAdvance.
  EXPECT_EQ(Snake().segments, 14);
  EXPECT_EQ(Snake().elements.size(), 14u);
  EXPECT_EQ(StoredLength(), 9);
  EXPECT_FALSE(Shown(Ui().panelBuyNormal));
  EXPECT_FALSE(Shown(Ui().panelBuyAd));
  WinAndAdvance();
  EXPECT_EQ(Snake().segments, 9);
}

TEST_F(GoldTest, AShopLengthUpgradeRebuildsTheSnake) {
  SaveProgress({.level = 2, .startSegments = 6});
  StartGame();
  // Written straight to the store while the running snake still has 6 segments. The call below has
  // to pick up the stored length and rebuild.
  Store::SetInt(keys::kStartSegments, 8);
  Controller().forceAddSegment();
  EXPECT_EQ(Snake().segments, 8);
  EXPECT_EQ(Snake().elements.size(), 8u);
}

// The incremental cohorts are paid fruit by fruit; the bonus on top is written too, so it is still
// there after the next scene start and CanBuy sees it at once.
TEST_F(GoldTest, TheBonusGoldIsKeptAfterAReloadInTheIncrementalCohorts) {
  for (const char* c : {cohort::kNewIncremental, cohort::kStarFeverNewIncremental}) {
    SCOPED_TRACE(c);
    LevelController::ResetStatics();
    SaveProgress({.level = 2, .gold = 10});
    StartGame(c);
    Controller().AddGold(3);  // three fruits of kind 0 eaten on the way
    Controller().fruitsCollectedN = {3, 0, 0, 0, 0};
    // The fruits were paid as they were eaten, 10 + 3 = 13, so the win adds nothing. The x3 bonus
    // then adds the two remaining shares, 2 x 3 = 6, which makes 19.
    Controller().FinishLevel(3);
    EXPECT_EQ(LevelController::Gold, 13) << "no second payment at the win";
    Video(AdOutcome::Watch, [&] { Controller().GetBonus(); });
    EXPECT_EQ(LevelController::Gold, 19);
    EXPECT_TRUE(Controller().CanBuy(19));
    Controller().NextLevel();
    Frames(2);
    EXPECT_EQ(LevelController::Gold, 19);
  }
}

TEST_F(GoldTest, FruitsPayOnTheSpotOnlyInTheIncrementalCohorts) {
  struct Case {
    const char* cohort;
    int gold;  // after eating an orange worth 2 segments and 4 gold
  };
  const Case cases[] = {{"", 10}, {cohort::kNewIncremental, 14}, {cohort::kStarFeverNewIncremental, 14}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cohort);
    LevelController::ResetStatics();
    SaveProgress({.level = 2, .gold = 10});
    // Cleared for each case so that the single fruit_eaten event expected below is this case's
    // own.
    EventLog::ClearCaptured();
    StartGame(c.cohort);
    Seconds(1);  // the snake settles
    SceneObject& fruit = Spawn(Content::Template("food/orange"), Snake().GetTransform().Position(), Quaternion{});
    // The value is set before any frame runs, so it is in place when the snake, which already
    // overlaps the fruit, eats it.
    fruit.GetComponentInChildren<Food>(/*includeInactive=*/true)->incrementalValue = 4;
    Seconds(0.2);
    EXPECT_EQ(CountEvents("fruit_eaten"), 1);
    EXPECT_EQ(LevelController::Gold, c.gold);
    EXPECT_EQ(StoredGold(), c.gold);
  }
}

}  // namespace
}  // namespace snake::testing
