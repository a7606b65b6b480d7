// The horizontal snake's cohorts played through: crawling right from the first input, the snake
// starts the level, travels the flat course under its blades and finishes at the course-end gate;
// in "Environment" level 9 shows the second scenery alternative.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "replay_runner.h"

namespace snake::testing {
namespace {

class HSnakeGateReplay : public ::testing::TestWithParam<const char*> {};

TEST_P(HSnakeGateReplay, StartsAtTheFirstInputTravelsTheCourseAndFinishesAtTheGate) {
  ReplayResult r = RunReplay({"hsnake_level1_gate.script", {}, GetParam(), {30, 600}});
  ASSERT_EQ(r.status, 0) << r.stderrText;
  std::vector<Json> started = r.Events("level_started");
  ASSERT_EQ(started.size(), 1u);
  EXPECT_EQ(started[0]["frame"].get<int>(), 60) << "the first input comes at one second";
  EXPECT_TRUE(r.Events("level_lost").empty());
  EXPECT_EQ(r.Events("level_won").size(), 1u);
  std::vector<float> before = r.Position(30, "/HorizontalSnakeHead");
  std::vector<float> running = r.Position(600, "/HorizontalSnakeHead");
  ASSERT_EQ(before.size(), 3u);
  ASSERT_EQ(running.size(), 3u);
  EXPECT_GT(running[0] - before[0], 10.0f) << "nine seconds of crawling along the course";
  EXPECT_FALSE(r.Events("fruit_eaten").empty()) << "fruits lie on the way";
}

INSTANTIATE_TEST_SUITE_P(Cohorts, HSnakeGateReplay, ::testing::Values("Environment", "AdFS"));

TEST(HSnakeSceneryReplay, EnvironmentAtLevelNineShowsSceneryChildOne) {
  ReplayResult r = RunReplay({"hsnake_level9_scenery.script", {{"Level", 9}, {"curLevel", 1}, {"StartSegments", 6}}, "Environment", {30}});
  ASSERT_EQ(r.status, 0) << r.stderrText;
  std::vector<bool> active;
  for (const Json& o : r.dumps.at(30)["objects"]) {
    const std::string path = o["path"];
    if (path.rfind("/NewEnvironment/", 0) == 0 && path.find('/', 16) == std::string::npos)
      active.push_back(o["active"].get<bool>());
  }
  ASSERT_EQ(active.size(), 3u);
  EXPECT_FALSE(active[0]);
  EXPECT_TRUE(active[1]);
  EXPECT_FALSE(active[2]);
  EXPECT_EQ(r.Object(30, "/OldEnvironment")["active"], false);
}

}  // namespace
}  // namespace snake::testing
