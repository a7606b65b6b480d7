// The first level won through the end run: the snake runs past the x1 zone among the numbered
// blocks and stops in a later zone, so the win carries a multiplier above 1; the win screen's
// next button reports the game finished and stores level 2. What the blocks eat falls away off the
// run instead of flying into the camera.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "replay_runner.h"

namespace snake::testing {
namespace {

constexpr float kCourseEndX = 62;  // level 1: the gate and the starting zone (x1)
constexpr float kZoneLength = 8;
constexpr int kAfterWin = 3150;    // frames; the win comes at about frame 2950
// The last blocks eat the snake's last segments from about frame 2750 on; the dumps of this
// window follow their pieces for a second each.
constexpr int kWatchFrom = 2745, kWatchTo = 3015, kWatchStep = 15;

// The first object in the dump of `frame` that carries a component of `type` and, when given, has
// that name; null when there is none.
Json WithComponent(const ReplayResult& r, int frame, const std::string& type, const std::string& name = "") {
  for (const Json& o : r.dumps.at(frame)["objects"]) {
    if (!name.empty() && o["name"] != name) continue;
    for (const Json& c : o["components"])
      if (c["type"] == type) return o;
  }
  return nullptr;
}

float Distance(const Json& a, const Json& b) {
  float sum = 0;
  for (size_t i = 0; i < 3; ++i) {
    const float d = a["position"][i].get<float>() - b["position"][i].get<float>();
    sum += d * d;
  }
  return std::sqrt(sum);
}

TEST(EndRunReplay, LevelOneIsWonAmongTheNumberedBlocksAndTheNextButtonStoresLevelTwo) {
  ReplayResult r = RunReplay({"end_run.script", {}, "", {kAfterWin}});
  ASSERT_EQ(r.status, 0) << r.stderrText;  EXPECT_TRUE(r.Events("level_lost").empty());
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

// Every segment a block eats becomes a tail of its own, named after the segment (the kept count
// plus one). Over the second after its cut it never comes nearer the camera, which looks along the
// run from behind, than it was when it was cut, and three quarters of a second after the cut it has
// left the run: below the run's top (y = 0).
TEST(EndRunReplay, WhatTheBlocksEatFallsAwayFromTheCamera) {
  std::vector<int> frames;
  for (int f = kWatchFrom; f <= kWatchTo; f += kWatchStep) frames.push_back(f);
  ReplayResult r = RunReplay({"end_run.script", {}, "", frames});
  ASSERT_EQ(r.status, 0) << r.stderrText;
  int followed = 0;
  for (const Json& cut : r.Events("snake_cut")) {
    const int at = cut["frame"].get<int>();
    if (at < kWatchFrom || at + 60 > kWatchTo) continue;
    const std::string name = std::to_string(cut["kept"].get<int>() + 1);
    const int first = (at + kWatchStep - 1) / kWatchStep * kWatchStep;
    const Json start = WithComponent(r, first, "SlicedTail", name);
    ASSERT_FALSE(start.is_null()) << "the tail of segment " << name << " at frame " << first;
    const float startDistance = Distance(start, WithComponent(r, first, "Camera"));
    bool checkedFall = false;
    for (int f = first + kWatchStep; f <= at + 60; f += kWatchStep) {
      const Json piece = WithComponent(r, f, "SlicedTail", name);
      ASSERT_FALSE(piece.is_null()) << "segment " << name << " at frame " << f;
      EXPECT_GT(Distance(piece, WithComponent(r, f, "Camera")), startDistance - 0.25f)
          << "segment " << name << " at frame " << f << " (cut at " << at << ") comes at the camera";
      if (!checkedFall && f >= at + 45) {
        EXPECT_LT(piece["position"][1].get<float>(), 0.0f)
            << "segment " << name << " at frame " << f << " (cut at " << at << ") is still on or over the run";
        checkedFall = true;
      }
    }
    ++followed;
  }
  EXPECT_GE(followed, 3) << "the last blocks eat several segments in the window";
}

}  // namespace
}  // namespace snake::testing
