#include <gtest/gtest.h>

#include "replay_runner.h"

namespace snake::testing {
namespace {

const std::vector<std::pair<std::string, int>> AtLevel(int level) {
  return {{"Level", level}, {"curLevel", level}, {"StartSegments", 6}};
}

TEST(ReplayTest, HoldingRightCrawlsAlongTheFirstLevel) {
  // Frames 60 and 600: from 1 s to 10 s of play.
  ReplayResult r = RunReplay({"level1_right.script", {}, "", {60, 600}});
  ASSERT_EQ(r.status, 0) << r.stderrText;
  EXPECT_EQ(r.Events("level_started").size(), 1u);
  EXPECT_TRUE(r.Events("level_lost").empty());
  auto a = r.Position(60, "/SnakeHead"), b = r.Position(600, "/SnakeHead");
  ASSERT_EQ(a.size(), 3u);
  ASSERT_EQ(b.size(), 3u);
  float speed = (b[0] - a[0]) / 9.0f;
  EXPECT_GE(speed, 1.0f) << "units a second along +x";
  EXPECT_LE(speed, 4.0f);
  EXPECT_NEAR(b[2], 0, 0.3) << "the head stays near the course's plane";
  auto tail = r.Position(600, "/6");
  ASSERT_EQ(tail.size(), 3u);
  EXPECT_LT(tail[0], b[0]) << "the body trails the head";
  EXPECT_NEAR(b[0] - tail[0], 1.2, 0.3) << "and holds together";
}

TEST(ReplayTest, RightAloneClimbsTheRamp) {
  ReplayResult r = RunReplay({"level2_ramp.script", AtLevel(2), "", {1150}});
  ASSERT_EQ(r.status, 0) << r.stderrText;
  EXPECT_TRUE(r.Events("level_lost").empty());
  auto head = r.Position(1150, "/SnakeHead");
  ASSERT_EQ(head.size(), 3u);
  EXPECT_GT(head[0], 33.0f) << "over the ramp and down its far side";
}

TEST(ReplayTest, RightAndUpClearTheStepAndRightAloneDoesNot) {
  ReplayResult up = RunReplay({"level3_step.script", AtLevel(3), "", {800}});
  ReplayResult flat = RunReplay({"level3_step_right_only.script", AtLevel(3), "", {800}});
  ASSERT_EQ(up.status, 0) << up.stderrText;
  ASSERT_EQ(flat.status, 0) << flat.stderrText;
  auto a = up.Position(800, "/SnakeHead"), b = flat.Position(800, "/SnakeHead");
  ASSERT_EQ(a.size(), 3u);
  ASSERT_EQ(b.size(), 3u);
  EXPECT_GT(a[0], 21.0f) << "on the step";
  EXPECT_LT(b[0], 20.2f) << "held at its foot";
}

}  // namespace
}  // namespace snake::testing
