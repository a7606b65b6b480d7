#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <utility>
#include <vector>

#include "replay_runner.h"

namespace snake::testing {
namespace {

std::vector<std::pair<std::string, int>> AtLevel(int level, int segments = 6) {
  return {{"Level", level}, {"curLevel", level}, {"StartSegments", segments}};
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

int SegmentsIn(const ReplayResult& r, int frame) {
  int n = 0;
  for (const Json& o : r.dumps.at(frame)["objects"])
    for (const Json& c : o["components"]) n += c["type"] == "SegmentVertical";
  return n;
}

TEST(ReplayTest, EatingGrowsTheSnakeByTheFruitsValues) {
  ReplayResult r = RunReplay({"level1_eat.script", {}, "", {230}});
  ASSERT_EQ(r.status, 0) << r.stderrText;
  int eaten = 0;
  for (const Json& e : r.Events("fruit_eaten"))
    if (e["frame"].get<int>() < 170) eaten += e["value"].get<int>();  // their waves have reached the tail by 230
  EXPECT_GT(eaten, 0) << "the first row lies on the path";
  EXPECT_EQ(SegmentsIn(r, 230), 6 + eaten);
  EXPECT_FALSE(r.Events("sound").empty()) << "each fruit plays the eating sound";
}

TEST(ReplayTest, ASawAtSegmentFiveLeavesFiveAndAFallingTail) {
  // The level file 05 (its first blades to time), seventh in the list. The cut comes at frame 733;
  // 742 is just after it is carried out, 810 and 900 while the tail flies.
  ReplayResult r = RunReplay({"level5_cut.script", AtLevel(7, 12), "", {742, 810, 900}});
  ASSERT_EQ(r.status, 0) << r.stderrText;
  auto cuts = r.Events("snake_cut");
  ASSERT_FALSE(cuts.empty());
  EXPECT_EQ(cuts[0]["kept"], 5);
  EXPECT_TRUE(r.Events("level_lost").empty() || r.Events("level_lost")[0]["frame"] > cuts[0]["frame"])
      << "a cut behind segment 5 does not lose the run";
  EXPECT_EQ(SegmentsIn(r, 742), 5);
  auto tailAt = [&](int frame) {
    for (const Json& o : r.dumps.at(frame)["objects"])
      for (const Json& c : o["components"])
        if (c["type"] == "SlicedTail") return o["position"][1].get<float>();
    return -100.0f;
  };
  EXPECT_GT(tailAt(810), 1.0f) << "kicked up and away";
  EXPECT_LT(tailAt(900), tailAt(810)) << "and falling";
}

TEST(ReplayTest, ABladeAtTheNeckLosesAndTheRestartReloads) {
  ReplayResult r = RunReplay({"blade_neck_cut.script", AtLevel(4), "", {}});
  ASSERT_EQ(r.status, 0) << r.stderrText;
  auto cuts = r.Events("snake_cut");
  ASSERT_FALSE(cuts.empty());
  EXPECT_LE(cuts[0]["kept"].get<int>(), 2);
  auto lost = r.Events("level_lost");
  ASSERT_EQ(lost.size(), 1u);
  EXPECT_EQ(lost[0]["fall"], false);
  auto finished = r.Events("game_finished");
  ASSERT_FALSE(finished.empty());
  EXPECT_EQ(finished[0]["score"], 0.0);
  EXPECT_EQ(r.Events("scene_loaded").size(), 2u) << "the restart loaded the scene again";
  EXPECT_EQ(r.Events("level_loaded").size(), 2u);
  EXPECT_EQ(r.Events("level_loaded")[0]["level"], 4);
  EXPECT_EQ(r.Events("level_loaded")[1]["level"], 4) << "the same level";
}

// The live segments of the vertical snake in the dump of `frame`, by id (cut pieces, which keep
// their numbers as names, carry no segment component).
std::map<int, std::vector<float>> LiveSegments(const ReplayResult& r, int frame) {
  std::map<int, std::vector<float>> segments;
  for (const Json& o : r.dumps.at(frame)["objects"])
    for (const Json& c : o["components"])
      if (c["type"] == "SegmentVertical") segments[c["fields"]["id"].get<int>()] = o["position"].get<std::vector<float>>();
  return segments;
}

// An Euler angle in degrees, as a dump reports it in [0, 360), taken to (-180, 180].
float Signed(float degrees) { return degrees > 180 ? degrees - 360 : degrees; }

// The restart is pressed at 19 s (frame 1140) and the next input comes at 23 s (frame 1380).
constexpr int kRevived = 1141, kReleased = 1380;

// Level 4: a fall past the first checkpoint, the loss screen's restart and the crawl on, with
// the scene dumped at `frames`.
ReplayResult FallAndRevive(std::vector<int> frames) {
  return RunReplay({"level4_checkpoint_fall.script", AtLevel(4), "", std::move(frames)});
}

TEST(ReplayTest, AFallPastACheckpointIsRevivedThere) {
  ReplayResult r = FallAndRevive({1320, 1550});
  ASSERT_EQ(r.status, 0) << r.stderrText;
  auto lost = r.Events("level_lost");
  ASSERT_EQ(lost.size(), 1u) << "one fall, no second loss after the revive";
  EXPECT_EQ(lost[0]["fall"], true);
  EXPECT_EQ(r.Events("scene_loaded").size(), 1u) << "revived in the same scene, not reloaded";
  auto revived = r.Position(1320, "/SnakeHead");
  ASSERT_EQ(revived.size(), 3u);
  EXPECT_NEAR(revived[0], 23.0f, 0.1f) << "at the first checkpoint";
  EXPECT_NEAR(revived[1], 0.15f, 0.1f) << "at crawling height";
  auto later = r.Position(1550, "/SnakeHead");
  ASSERT_EQ(later.size(), 3u);
  EXPECT_GT(later[0], revived[0] + 2) << "the next input released the head";
  EXPECT_EQ(r.dumps.at(1550)["statics"]["LevelController"]["levelFailsRoll"], 1);
}

// For the second after the revive the frozen head faces +x without turning, and the body lies
// straight behind it along world x, 0.2 apart, at the head's height and near its depth.
TEST(ReplayTest, ARevivedSnakeLiesStraightAndStillBehindTheCheckpoint) {
  std::vector<int> frames;
  for (int f = kRevived; f <= kRevived + 60; f += 12) frames.push_back(f);
  ReplayResult r = FallAndRevive(frames);
  ASSERT_EQ(r.status, 0) << r.stderrText;
  for (int f : frames) {
    const Json head = r.Object(f, "/SnakeHead");
    ASSERT_FALSE(head.is_null()) << "frame " << f;
    const auto at = head["position"].get<std::vector<float>>();
    const auto turn = head["rotation"].get<std::vector<float>>();
    for (int axis = 0; axis < 3; ++axis)
      EXPECT_NEAR(Signed(turn[static_cast<size_t>(axis)]), 0.0f, 2.0f) << "frame " << f << ": the head keeps no spin";
    const auto segments = LiveSegments(r, f);
    ASSERT_EQ(segments.size(), 29u) << "frame " << f << ": the length that level 4's fruit before the hole grew";
    for (const auto& [id, p] : segments) {
      EXPECT_NEAR(p[0], at[0] - 0.2f * static_cast<float>(id), 0.05f) << "frame " << f << ", segment " << id;
      EXPECT_NEAR(p[1], at[1], 0.06f) << "frame " << f << ", segment " << id;
      // In depth the head eases towards 0.15 and the segments' springs towards 0.1: they sway a
      // little about the course's plane.
      EXPECT_NEAR(p[2], at[2], 0.15f) << "frame " << f << ", segment " << id;
    }
  }
}

// For the second after the next input the head still faces +x and the body trails it, each
// segment behind the one in front: nothing coils round the head.
TEST(ReplayTest, ARevivedSnakeCrawlsOnFacingForward) {
  std::vector<int> frames;
  for (int f = kReleased + 10; f <= kReleased + 60; f += 10) frames.push_back(f);
  ReplayResult r = FallAndRevive(frames);
  ASSERT_EQ(r.status, 0) << r.stderrText;
  for (int f : frames) {
    const Json head = r.Object(f, "/SnakeHead");
    ASSERT_FALSE(head.is_null()) << "frame " << f;
    EXPECT_LT(std::abs(Signed(head["rotation"][2].get<float>())), 45.0f) << "frame " << f << ": the head faces +x";
    float front = head["position"][0].get<float>();
    for (const auto& [id, p] : LiveSegments(r, f)) {
      EXPECT_LT(p[0], front) << "frame " << f << ": segment " << id << " trails the part in front";
      front = p[0];
    }
  }
}

}  // namespace
}  // namespace snake::testing
