// The levels with moving elements and timed blocks, played through by recorded runs: each run wins
// its level (a "level_won" for the level that plays the template, no loss on the way), and at the
// frames its row names the head is where only the element could have put it (on a tower a fan
// lifted it onto, over a hole on the blocks or bridges that span it, past an obstacle). One run
// rests on crumbling blocks until they drop the snake.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "replay_runner.h"

namespace snake::testing {
namespace {

// The head inside a box at a frame.
struct Waypoint {
  int frame;
  float minX, maxX, minY, maxY;
  const char* what;
};

struct HazardRun {
  const char* name;
  const char* script;
  const char* level;   // the template the run plays
  const char* cohort;  // "OldControl" plays the levelsInterior set
  std::vector<Waypoint> waypoints;
};

void PrintTo(const HazardRun& run, std::ostream* os) { *os << run.script; }

class HazardReplay : public ::testing::TestWithParam<HazardRun> {};

TEST_P(HazardReplay, WinsTheLevelThroughItsElements) {
  const HazardRun& run = GetParam();
  const int level = LevelNumberOf(run.level);
  ASSERT_GT(level, 0) << run.level << " is in no level list";
  std::vector<int> frames;
  for (const Waypoint& w : run.waypoints) frames.push_back(w.frame);
  ReplayResult r = RunReplay({run.script, AtLevelOf(run.level), run.cohort, frames});
  ASSERT_EQ(r.status, 0) << r.stderrText;
  EXPECT_TRUE(r.Events("level_lost").empty()) << "lost on the way";
  ASSERT_EQ(r.Events("level_won").size(), 1u);
  EXPECT_EQ(r.Events("level_won")[0]["level"], level);
  for (const Waypoint& w : run.waypoints) {
    std::vector<float> head = r.Position(w.frame, "/SnakeHead");
    ASSERT_EQ(head.size(), 3u) << "frame " << w.frame;
    EXPECT_TRUE(head[0] >= w.minX && head[0] <= w.maxX && head[1] >= w.minY && head[1] <= w.maxY)
        << w.what << ": head at (" << head[0] << ", " << head[1] << ") at frame " << w.frame;
  }
}

// Waypoints are boxes the head is in at a frame of the recorded run; each proves one element at
// work. Frames are at 60 a second from the start of the run.
const HazardRun kRuns[] = {
    {"InterNewObst11", "hazards_newobst11.script", "levels/levelsInterNewObst/11", "",
     {
      {950, 15.6f, 28.0f, 0.0f, 0.4f, "past the first piston"},
      {1980, 56.0f, 66.0f, 0.0f, 0.4f, "past the second turnstile"}}},
    {"InterNewObst12", "hazards_newobst12.script", "levels/levelsInterNewObst/12", "",
     {
      {750, 20.2f, 23.8f, 2.45f, 3.3f, "on the first tower, lifted by the fan"},
      {1110, 32.2f, 34.2f, 0.0f, 0.4f, "over the first bridged hole"},
      {1490, 44.6f, 48.2f, 2.45f, 3.3f, "on the second tower"},
      {1810, 54.6f, 56.6f, 0.0f, 0.4f, "over the second bridged hole"}}},
    {"InterNewObst13", "hazards_newobst13.script", "levels/levelsInterNewObst/13", "",
     {
      {740, 16.2f, 18.8f, 0.05f, 0.4f, "over the first red bridge"},
      {900, 21.7f, 24.3f, 0.05f, 0.4f, "over the first blue bridge"},
      {1550, 35.2f, 37.8f, 0.05f, 0.4f, "over the second blue bridge"},
      {1710, 40.7f, 43.3f, 0.05f, 0.4f, "over the last red bridge"}}},
    {"InterNewObst14", "hazards_newobst14.script", "levels/levelsInterNewObst/14", "",
     {
      {510, 15.2f, 18.8f, 0.05f, 0.4f, "over the first crumbling row"},
      {920, 29.2f, 34.8f, 0.05f, 0.4f, "over the second row"},
      {1330, 43.2f, 50.8f, 0.05f, 0.4f, "over the third row"}}},
    {"InterNewObst15", "hazards_newobst15.script", "levels/levelsInterNewObst/15", "",
     {
      {670, 20.2f, 23.8f, 2.45f, 3.3f, "on the first tower"},
      {1250, 24.2f, 27.8f, 2.45f, 3.0f, "over the red blocks between the towers"},
      {2000, 44.2f, 46.8f, 0.05f, 0.4f, "over the blue bridge"},
      {2150, 51.2f, 53.8f, 0.05f, 0.4f, "over the red bridge"}}},
    {"InterNewObst16", "hazards_newobst16.script", "levels/levelsInterNewObst/16", "",
     {
      {430, 12.2f, 15.8f, 0.05f, 0.4f, "over the first crumbling row"},
      {1380, 27.2f, 29.2f, 0.0f, 0.4f, "over the bridged hole"},
      {1910, 40.4f, 44.0f, 2.45f, 3.0f, "over the crumbling blocks between the towers"},
      {2320, 54.4f, 57.0f, 0.05f, 0.4f, "over the red bridge"},
      {2420, 59.4f, 62.0f, 0.05f, 0.4f, "over the blue bridge"}}},
    {"Interior11", "hazards_interior11.script", "levels/levelsInterior/11", "OldControl",
     {
      {770, 19.2f, 26.0f, 0.0f, 0.4f, "past the second piston"},
      {1220, 34.8f, 36.5f, 1.5f, 1.9f, "on the raised run past its turnstile"},
      {1950, 50.0f, 62.0f, 0.0f, 0.4f, "past the last turnstile"}}},
    {"Interior12", "hazards_interior12.script", "levels/levelsInterior/12", "OldControl",
     {
      {710, 20.2f, 22.2f, 0.0f, 0.4f, "over the first bridged hole"},
      {1080, 30.6f, 34.2f, 2.45f, 3.3f, "on the first tower"},
      {1730, 44.6f, 46.6f, 0.0f, 0.4f, "over the second bridged hole"},
      {2120, 53.0f, 56.6f, 2.45f, 3.3f, "on the second tower"}}},
    {"Interior13", "hazards_interior13.script", "levels/levelsInterior/13", "OldControl",
     {
      {610, 16.2f, 19.8f, 0.05f, 0.4f, "over the first red bridge"},
      {1030, 22.7f, 25.3f, 0.05f, 0.4f, "over the blue bridge"},
      {1580, 37.7f, 40.3f, 2.45f, 3.0f, "over the blue blocks between the towers"},
      {2200, 54.7f, 57.3f, 0.05f, 0.4f, "over the last red bridge"}}},
    {"Interior14", "hazards_interior14.script", "levels/levelsInterior/14", "OldControl",
     {
      {540, 14.2f, 16.8f, 0.05f, 0.4f, "over the first crumbling row"},
      {980, 27.2f, 32.8f, 0.05f, 0.4f, "over the second row"},
      {1520, 43.2f, 46.8f, 2.45f, 3.0f, "over the crumbling blocks between the towers"}}},
    {"Interior15", "hazards_interior15.script", "levels/levelsInterior/15", "OldControl",
     {
      {510, 12.6f, 16.5f, 0.0f, 0.4f, "past the turnstile"},
      {870, 22.2f, 24.8f, 2.45f, 3.0f, "over the crumbling blocks between the towers"},
      {1730, 37.2f, 39.8f, 0.05f, 0.4f, "over the red bridge"},
      {1940, 44.2f, 46.8f, 0.05f, 0.4f, "over the blue bridge"}}},
    {"Interior16", "hazards_interior16.script", "levels/levelsInterior/16", "OldControl",
     {
      {960, 17.6f, 24.5f, 0.0f, 0.4f, "past the pistons"},
      {1100, 25.2f, 27.2f, 0.0f, 0.4f, "over the bridged hole"},
      {1720, 39.6f, 42.2f, 2.45f, 3.0f, "over the red blocks between the towers"},
      {2110, 52.6f, 56.2f, 0.05f, 0.4f, "over the crumbling row"}}}
};

INSTANTIATE_TEST_SUITE_P(Levels, HazardReplay, ::testing::ValuesIn(kRuns),
                         [](const ::testing::TestParamInfo<HazardRun>& p) { return std::string(p.param.name); });

TEST(HazardLossReplay, ASnakeRestingOnCrumblingBlocksFallsWithThem) {
  constexpr int kStop = 468;  // the script lets go of the joystick at 7.8 s, the head on the blocks
  const char* level = "levels/levelsInterNewObst/14";
  ReplayResult r = RunReplay({"hazards_crumbling_rest.script", AtLevelOf(level), "", {kStop + 150, kStop + 200}});
  ASSERT_EQ(r.status, 0) << r.stderrText;
  EXPECT_TRUE(r.Events("level_won").empty());
  std::vector<Json> lost = r.Events("level_lost");
  ASSERT_EQ(lost.size(), 1u);
  EXPECT_EQ(lost[0]["fall"], true);
  EXPECT_EQ(lost[0]["level"], LevelNumberOf(level));
  // Contact for 2 s breaks a block, which then shakes for 2 s before it drops: the blocks held the
  // resting snake at least that long, and dropped it within two more seconds.
  const int frame = lost[0]["frame"].get<int>();
  EXPECT_GE(frame, kStop + 4 * 60) << "the blocks gave way too soon";
  EXPECT_LE(frame, kStop + 6 * 60);
  // Shaking: the blocks under the resting head are breaking and still at their height.
  int breaking = 0;
  for (const Json& o : r.dumps.at(kStop + 200)["objects"])
    for (const Json& c : o["components"])
      if (c["type"] == "CrumblingBlockCrumbler" && c["fields"]["breaking"] == true) {
        ++breaking;
        EXPECT_NEAR(o["position"][1].get<float>(), 0, 0.01f) << o["path"];
      }
  EXPECT_GE(breaking, 2);
  std::vector<float> head = r.Position(kStop + 150, "/SnakeHead");
  ASSERT_EQ(head.size(), 3u);
  EXPECT_NEAR(head[1], 0.15f, 0.05f) << "still resting on the blocks";
  EXPECT_GT(head[0], 15.2f) << "over the first row of blocks (x 15 to 19)";
  EXPECT_LT(head[0], 19);
}

}  // namespace
}  // namespace snake::testing
