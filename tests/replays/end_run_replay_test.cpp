// The first level won through the end run: the snake runs past the x1 zone among the numbered
// blocks and stops in a later zone, so the win carries a multiplier above 1; the win screen's
// next button reports the game finished and stores level 2.
#include <gtest/gtest.h>

#include <vector>

#include "replay_runner.h"

namespace snake::testing {
namespace {

constexpr float kCourseEndX = 62;  // level 1: the gate and the starting zone (x1)
constexpr float kZoneLength = 8;
constexpr int kAfterWin = 3150;    // frames; the win comes at about frame 3141

TEST(EndRunReplay, LevelOneIsWonAmongTheNumberedBlocksAndTheNextButtonStoresLevelTwo) {
  ReplayResult r = RunReplay({"end_run.script", {}, "", {kAfterWin}});
  ASSERT_EQ(r.status, 0) << r.stderrText;
  EXPECT_TRUE(r.Events("level_lost").empty());
  ASSERT_EQ(r.Events("level_won").size(), 1u);
  EXPECT_EQ(r.Events("level_won")[0]["level"], 1);
  EXPECT_GT(r.Events("snake_cut").size(), 5u) << "the numbered blocks ate the snake's length";

  std::vector<float> head = r.Position(kAfterWin, "/SnakeHead");
  ASSERT_EQ(head.size(), 3u);
  const int zone = static_cast<int>((head[0] - kCourseEndX) / kZoneLength) + 1;
  EXPECT_GE(zone, 2) << "stopped in the x1 zone, head at x = " << head[0];
  int bonus = 0;
  const Json controller = r.Object(kAfterWin, "/LevelController");
  ASSERT_FALSE(controller.is_null());
  for (const Json& c : controller["components"])
    if (c["type"] == "LevelController") bonus = c["fields"]["bonusValue"].get<int>();
  EXPECT_EQ(bonus, zone) << "the win carries the multiplier of the zone the snake stopped in";

  std::vector<Json> finished = r.Events("game_finished");
  ASSERT_EQ(finished.size(), 1u);
  EXPECT_EQ(finished[0]["completed"], true);
  EXPECT_EQ(finished[0]["score"], 100);
  EXPECT_EQ(r.Events("next_level").size(), 1u);
  ASSERT_EQ(r.Events("level_loaded").size(), 2u);
  EXPECT_EQ(r.Events("level_loaded")[1]["level"], 2);
  EXPECT_EQ(r.store["Level"], "2");
}

// The mouse drag ends at 30.6 s (frame 1836) while the joystick stays held: the snake keeps the
// place the drag gave it (a tenth of the way to the near lane) instead of the far lane's -1.
TEST(EndRunReplay, AMouseDragLetGoWhileTheJoystickIsHeldKeepsTheSnakeInItsLane) {
  const std::vector<int> frames = {1830, 1845, 1860, 1900, 1950};
  ReplayResult r = RunReplay({"end_run_lane_drag.script", {}, "", frames});
  ASSERT_EQ(r.status, 0) << r.stderrText;
  for (int frame : frames) {
    SCOPED_TRACE(::testing::Message() << "frame " << frame);
    const Json head = r.Object(frame, "/SnakeHead");
    ASSERT_FALSE(head.is_null());
    for (const Json& c : head["components"]) {
      if (c["type"] != "SnakeControllerVertical") continue;
      EXPECT_EQ(c["fields"]["lType"], 2) << "the snake is in the end run";
      EXPECT_NEAR(c["fields"]["lrValue"].get<float>(), -0.1f, 1e-3f) << "the 24-pixel drag, and nothing else";
    }
    std::vector<float> at = r.Position(frame, "/SnakeHead");
    ASSERT_EQ(at.size(), 3u);
    EXPECT_GT(at[2], -0.4f) << "the head left its lane for the far one";
  }
}

}  // namespace
}  // namespace snake::testing
