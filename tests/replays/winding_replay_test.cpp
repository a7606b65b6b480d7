// The long winding levels of the interior set played through by recorded runs: each run wins its
// level (a "level_won" for the level that plays the template, no loss on the way); sampled every
// two seconds the head travels round the pillar the way its course winds, turn after turn, never
// turning back, pressed to the pillar and rising; and at the frames its rows name the head is where
// only the course's own lesson puts it (up a step, over a hole, on the timed blocks that span one,
// resting short of a saw). The runs with a checkpoint pass it.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "replay_runner.h"

namespace snake::testing {
namespace {

// The snake's `center`: the axis the courses wind round.
constexpr float kAxisX = -1.5f, kAxisZ = 2.0f;
constexpr float kDegree = 3.14159265f / 180;
constexpr int kSampleFrames = 120;  // well under half a turn apart, so the angle unwraps

float AngleRound(const std::vector<float>& p) { return std::atan2(p[2] - kAxisZ, p[0] - kAxisX) / kDegree; }
float DistanceFromAxis(const std::vector<float>& p) { return std::hypot(p[0] - kAxisX, p[2] - kAxisZ); }
float Between(float from, float to) { return std::remainder(to - from, 360.0f); }

// The head within 15 degrees of `angle` round the axis and between two heights at a frame.
struct Waypoint {
  int frame;
  float angle;
  float minY, maxY;
  const char* what;
};

struct WindingRun {
  const char* name;
  const char* script;
  const char* level;
  float way;        // +1 the way right carries the snake, -1 the other way round
  float turns;      // at least this many turns round the axis
  float climb;      // and at least this much higher
  int lastFrame;    // the last sample, before the win
  int fruits;       // at least this many eaten
  bool checkpoint;  // the level's checkpoint is passed
  std::vector<Waypoint> waypoints;
};

void PrintTo(const WindingRun& run, std::ostream* os) { *os << run.script; }

class WindingReplay : public ::testing::TestWithParam<WindingRun> {};

TEST_P(WindingReplay, WinsTheLevelClimbingRoundThePillar) {
  const WindingRun& run = GetParam();
  const int level = LevelNumberOf(run.level);
  ASSERT_GT(level, 0) << run.level << " is in no level list";
  std::vector<int> samples;
  for (int f = 60; f <= run.lastFrame; f += kSampleFrames) samples.push_back(f);
  std::vector<int> frames = samples;
  for (const Waypoint& w : run.waypoints) frames.push_back(w.frame);
  ReplayResult r = RunReplay({run.script, AtLevelOf(run.level), "OldControl", frames});
  ASSERT_EQ(r.status, 0) << r.stderrText;
  EXPECT_TRUE(r.Events("level_lost").empty()) << "lost on the way";
  ASSERT_EQ(r.Events("level_won").size(), 1u);
  EXPECT_EQ(r.Events("level_won")[0]["level"], level);
  EXPECT_GT(r.Events("level_won")[0]["frame"].get<int>(), run.lastFrame);
  EXPECT_GE(static_cast<int>(r.Events("fruit_eaten").size()), run.fruits);

  const std::vector<float> first = r.Position(samples.front(), "/SnakeHead");
  ASSERT_EQ(first.size(), 3u);
  float turned = 0, previous = AngleRound(first);
  for (int f : samples) {
    const std::vector<float> head = r.Position(f, "/SnakeHead");
    ASSERT_EQ(head.size(), 3u) << "frame " << f;
    EXPECT_GT(DistanceFromAxis(head), 1.6f) << "frame " << f;
    EXPECT_LT(DistanceFromAxis(head), 3.4f) << "off the ramp at frame " << f;
    const float step = Between(previous, AngleRound(head)) * run.way;
    EXPECT_GE(step, -15.0f) << "the head turned back, frame " << f;
    turned += step;
    previous = AngleRound(head);
  }
  EXPECT_GE(turned, run.turns * 360) << "turns round the axis the way the course winds";
  EXPECT_GE(r.Position(samples.back(), "/SnakeHead")[1] - first[1], run.climb) << "climbed";

  for (const Waypoint& w : run.waypoints) {
    const std::vector<float> head = r.Position(w.frame, "/SnakeHead");
    ASSERT_EQ(head.size(), 3u) << "frame " << w.frame;
    EXPECT_TRUE(std::abs(Between(w.angle, AngleRound(head))) <= 15 && head[1] >= w.minY && head[1] <= w.maxY)
        << w.what << ": head " << AngleRound(head) << " degrees round, at y = " << head[1] << ", at frame " << w.frame;
  }

  if (run.checkpoint) {
    bool passed = false;
    for (const Json& o : r.dumps.at(samples.back())["objects"])
      for (const Json& c : o["components"])
        if (c["type"] == "CheckPoint") passed = c["fields"]["activated"] == true;
    EXPECT_TRUE(passed) << "the checkpoint was passed";
  }
}

// Frames are at 60 a second from the start of the run; angles are round the axis, as
// atan2(z - axis z, x - axis x) in degrees.
const WindingRun kRuns[] = {
    {"LongClimb", "levelsInterior_40.script", "levels/levelsInterior/40", 1, 3.7f, 7.5f, 1680, 20, false,
     {{1320, -33, 7.1f, 7.6f, "three turns up"}}},
    {"StepsAndDrops", "levelsInterior_41.script", "levels/levelsInterior/41", 1, 3.5f, 7.5f, 1740, 6, false,
     {{225, 109, 2.0f, 3.0f, "up on the first step, which right alone does not climb"},
      {780, 112, 3.6f, 3.85f, "waiting below the ledge down, short of the saw"},
      {1020, -104, 4.6f, 6.3f, "hopping the first hole"}}},
    {"SawsOnTheRamp", "levelsInterior_42.script", "levels/levelsInterior/42", 1, 3.6f, 7.5f, 2040, 15, false,
     {{480, -115, 2.75f, 3.0f, "resting short of the first saw"},
      {900, 122, 4.3f, 4.55f, "resting short of the second saw"},
      {1200, -67, 5.05f, 5.3f, "resting on the level rest before the third saw"}}},
    {"TheOtherWayRound", "levelsInterior_43.script", "levels/levelsInterior/43", -1, 3.2f, 6, 1740, 10, true,
     {{360, 49, 2.3f, 3.6f, "hopping the first hole over the drop"},
      {480, -37, 2.9f, 4.0f, "hopping the second hole over the drop"}}},
    {"TimedBlocks", "levelsInterior_44.script", "levels/levelsInterior/44", 1, 3.9f, 7.5f, 1740, 10, false,
     {{720, 162, 4.2f, 4.45f, "on the red beep blocks over the first hole"},
      {1080, 123, 5.7f, 5.95f, "on the crumbling blocks over the second"},
      {1470, 123, 7.45f, 7.7f, "on the blue beep blocks over the third"}}},
    {"TheTowerTheOtherWay", "levelsInterior_45.script", "levels/levelsInterior/45", -1, 4.0f, 6.5f, 1890, 10, true,
     {{360, 48, 1.85f, 2.1f, "on the crumbling blocks over the drop past the checkpoint"},
      {585, -103, 2.9f, 4.2f, "hopping the hole past the step"},
      {1215, 74, 5.6f, 5.85f, "on the red beep blocks"}}},
};

INSTANTIATE_TEST_SUITE_P(Levels, WindingReplay, ::testing::ValuesIn(kRuns),
                         [](const ::testing::TestParamInfo<WindingRun>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace snake::testing
