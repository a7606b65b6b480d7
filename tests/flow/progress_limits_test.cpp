// Stored progress at and past its limits: values the game cannot play are reset for their key at
// scene start with a log line, the start length never grows past its cap, and gold and the level
// number stop at the top of their range instead of wrapping round.
#include <limits>

#include "flow/progress_limits.h"
#include "gold_fixture.h"
#include "platform/core/log.h"

namespace snake::testing {
namespace {

// Adding one to this is signed overflow, undefined in C++, so a limit has to be applied before the
// sum is made in an int.
constexpr int kIntMax = std::numeric_limits<int>::max();

using ProgressLimitsTest = QuietGoldFixture;

// One row of the table: the progress saved before the start, then what the store and the statics
// must both hold after it.
struct StoredCase {
  const char* name;
  QuietGoldFixture::Saved saved;
  // What the scene start leaves: stored level, start length, gold, Skin2.
  int level, startSegments, gold;
  // Compared exactly, so rows should use fractions a float holds without rounding, such as 0.5.
  float skin2;
  // Matched as a part of the log line, so a row may give only its beginning.
  const char* logged;  // empty when nothing is reset
};

// The fixture already brings in the gtest Test base, so only the parameter interface is added;
// TestWithParam would bring in a second one.
class StoredValueTest : public ProgressLimitsTest, public ::testing::WithParamInterface<StoredCase> {};

TEST_P(StoredValueTest, IsKeptOrResetForItsKeyAlone) {
  const StoredCase& c = GetParam();
  SaveProgress(c.saved);
  StartGame();
  EXPECT_EQ(Store::GetInt(keys::kLevel), c.level);
  EXPECT_EQ(LevelController::Level, c.level);
  EXPECT_EQ(Store::GetInt(keys::kStartSegments), c.startSegments);
  // The length has to reach the built snake too: the controller's count and the number of body
  // elements both follow the stored value.
  EXPECT_EQ(Snake().segments, c.startSegments);
  EXPECT_EQ(static_cast<int>(Snake().elements.size()), c.startSegments);
  EXPECT_EQ(Store::GetInt(keys::kGold), c.gold);
  EXPECT_EQ(LevelController::Gold, c.gold);
  EXPECT_EQ(Store::GetFloat(SkinKey(2)), c.skin2);
  EXPECT_EQ(LevelController::skins[2], c.skin2);
  // A reset must be logged as an error, and a row without one must log no such error, so a silent
  // reset and a false alarm both fail.
  if (*c.logged) EXPECT_TRUE(Log::Contains(c.logged, LogLevel::Error)) << c.logged;
  else EXPECT_FALSE(Log::Contains("is not a value the game can play", LogLevel::Error));
}

// A bad value falls back to the new-game value instead of being clamped: a start length of 10000
// becomes 6, not 500, while 500 itself stays. The other columns show that only the bad key
// changes, as with gold 30 beside a level of -3.
const StoredCase kStoredCases[] = {
    {"PlayableValuesStay", {.level = 4, .startSegments = 9, .gold = 30, .skins = {1, 0.25f, 0.5f, 0, 0}}, 4, 9, 30,
     0.5f, ""},
    {"TheCapItselfStays", {.level = 4, .startSegments = progress::kMaxStartSegments, .gold = 3},
     4, progress::kMaxStartSegments, 3, 0, ""},
    {"StartLengthPastTheCap", {.level = 4, .startSegments = 10000, .gold = 30}, 4, 6, 30, 0,
     "stored \"StartSegments\" 10000 is not a value the game can play (0 to 500); reset to 6"},
    {"NegativeStartLength", {.level = 4, .startSegments = -5, .gold = 30}, 4, 6, 30, 0,
     "stored \"StartSegments\" -5 is not a value the game can play"},
    {"NegativeLevel", {.level = -3, .startSegments = 8, .gold = 30}, 1, 8, 30, 0,
     "stored \"Level\" -3 is not a value the game can play (0 or more); reset to 1"},
    {"NegativeGold", {.level = 4, .startSegments = 8, .gold = -1000}, 4, 8, 0, 0,
     "stored \"Gold\" -1000 is not a value the game can play (0 or more); reset to 0"},
    {"NegativeSkinProgress", {.level = 4, .startSegments = 8, .gold = 5, .skins = {1, 0.5f, -1.5f, 0, 0}}, 4, 8, 5, 0,
     "stored \"Skin2\" -1.5 is not a value the game can play"},
    // The store's own rule: a start length of 0 with a level reached is a new game.
    {"ZeroStartLengthWithALevelIsANewGame", {.level = 5, .startSegments = 0, .gold = 90}, 1, 6, 0, 0, ""},
};

// The row's name becomes the end of the test's name, so names must be unique and use only letters,
// digits and underscores, as gtest requires.
INSTANTIATE_TEST_SUITE_P(Table, StoredValueTest, ::testing::ValuesIn(kStoredCases),
                         [](const ::testing::TestParamInfo<StoredCase>& row) { return std::string(row.param.name); });

// Starts one below the cap, so the first purchase reaches 500 and each later way to buy must leave
// it there. Gold starts at the top of its range, so a lack of gold cannot be what refuses the
// second purchase.
TEST_F(ProgressLimitsTest, BuyingNeverPassesTheLongestStartLength) {
  SaveProgress({.level = 9, .startSegments = progress::kMaxStartSegments - 1, .gold = kIntMax});
  StartGame();
  Controller().BuyLength();
  EXPECT_EQ(Store::GetInt(keys::kStartSegments), progress::kMaxStartSegments);
  // Read after the purchase that succeeded, so only the refused one is measured.
  const int gold = LevelController::Gold;
  Controller().BuyLength();
  EXPECT_EQ(Store::GetInt(keys::kStartSegments), progress::kMaxStartSegments);
  EXPECT_EQ(LevelController::Gold, gold) << "nothing bought, nothing paid";
  // Calls the reward directly, as if a video had finished with the length already at the cap; the
  // callback has to hold the limit by itself.
  Controller().RewardedBuyLengthCallback(true);
  EXPECT_EQ(Store::GetInt(keys::kStartSegments), progress::kMaxStartSegments);
  Video(AdOutcome::Watch, [&] { Controller().BuyLengthWithAd(); });
  EXPECT_EQ(CountEvents("rewarded"), 0) << "no video is shown for a length that cannot be bought";
  EXPECT_EQ(Store::GetInt(keys::kStartSegments), progress::kMaxStartSegments);
}

TEST_F(ProgressLimitsTest, ASkipAtTheLastLevelNumberStaysThere) {
  SaveProgress({.level = kIntMax, .startSegments = 6});
  StartGame();
  Controller().MyRewardedVideoCompleteCallback(true);
  EXPECT_EQ(LevelController::Level, kIntMax);
  EXPECT_EQ(Store::GetInt(keys::kLevel), kIntMax);
}

// Reaches the limit by a win and NextLevel, where the test before it goes through the skip's
// reward.
TEST_F(ProgressLimitsTest, AdvancingFromTheLastLevelNumberStaysThere) {
  SaveProgress({.level = kIntMax, .startSegments = 6});
  StartGame();
  Controller().FinishLevel(1);
  Frames(1);
  Controller().NextLevel();
  EXPECT_EQ(Store::GetInt(keys::kLevel), kIntMax);
}

TEST_F(ProgressLimitsTest, GoldNearTheTopStopsThereForEatingWinningAndTheBonus) {
  // Only 10 below the top, so the 25 added next would pass it by 15.
  SaveProgress({.level = 2, .startSegments = 6, .gold = kIntMax - 10});
  StartGame();
  Controller().AddGold(25);  // a fruit's gold in the incremental cohorts
  EXPECT_EQ(LevelController::Gold, kIntMax);
  EXPECT_EQ(Store::GetInt(keys::kGold), kIntMax);
  // Makes room for the win: 40 + 20 fruits pay 60, which leaves gold 10 short of the top, and the
  // bonus then has to stop there.
  LevelController::Gold = kIntMax - 70;
  Controller().fruitsCollectedN = {40, 0, 20, 0, 0};
  Controller().FinishLevel(5);
  Frames(1);
  EXPECT_EQ(LevelController::Gold, kIntMax - 10) << "the win pays the 60 fruits";
  Controller().RewardedGetBonusCallback(true);
  Frames(8);
  EXPECT_EQ(LevelController::Gold, kIntMax);
  EXPECT_EQ(Store::GetInt(keys::kGold), kIntMax);
}

}  // namespace
}  // namespace snake::testing
