#include <gtest/gtest.h>

#include "replay_runner.h"

namespace snake::testing {
namespace {

TEST(BonusReplayTest, TheBonusVideoMultipliesTheFruitsGoldInTheStore) {
  ReplayResult r = RunReplay({"level1_bonus.script", {}, "", {}});
  ASSERT_EQ(r.status, 0) << r.stderrText;
  auto won = r.Events("level_won");
  ASSERT_EQ(won.size(), 1u);
  int fruits = static_cast<int>(r.Events("fruit_eaten").size());
  ASSERT_GT(fruits, 0);
  auto rewarded = r.Events("rewarded");
  ASSERT_FALSE(rewarded.empty());
  EXPECT_EQ(rewarded.back()["outcome"], "watched");
  ASSERT_TRUE(r.store.count("Gold"));
  int gold = std::stoi(r.store.at("Gold"));
  // The win pays one gold a fruit; the watched bonus brings it to the fruits times the multiplier
  // of the zone the snake stopped in (x10 here: a long snake eats through every zone).
  EXPECT_GT(gold, fruits);
  EXPECT_EQ(gold % fruits, 0) << "gold " << gold << " for " << fruits << " fruits";
  EXPECT_GE(gold / fruits, 2) << "a multiplier above 1";
}

}  // namespace
}  // namespace snake::testing
