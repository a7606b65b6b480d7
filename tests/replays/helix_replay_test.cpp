// The first winding course played through: holding right alone carries the snake round the
// pillar and up the ramp, close to the axis it is pressed towards, without falling off.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "replay_runner.h"

namespace snake::testing {
namespace {

// The snake's `center`: the axis the course winds round.
constexpr float kAxisX = -1.5f, kAxisZ = 2.0f;
constexpr float kTurnHeight = 1.8f;  // the ramp's rise per turn in levels 9 and 10
constexpr float kPi = 3.14159265f;

float AngleRound(const std::vector<float>& p) { return std::atan2(p[2] - kAxisZ, p[0] - kAxisX); }
float DistanceFromAxis(const std::vector<float>& p) { return std::hypot(p[0] - kAxisX, p[2] - kAxisZ); }

TEST(HelixReplay, HoldingRightClimbsATurnRoundThePillarWithoutFalling) {
  // From 0.5 s, every 2 s (well under half a turn apart, so the angle unwraps), to 16.5 s.
  std::vector<int> frames;
  for (int f = 30; f <= 990; f += 120) frames.push_back(f);
  ReplayResult r = RunReplay({"level9_helix.script", AtLevelOf("levels/levelsInterior/09"), "OldControl", frames});
  ASSERT_EQ(r.status, 0) << r.stderrText;
  EXPECT_EQ(r.Events("level_started").size(), 1u);
  EXPECT_TRUE(r.Events("level_lost").empty()) << "the snake fell off the course";

  std::vector<float> first = r.Position(frames.front(), "/SnakeHead");
  ASSERT_EQ(first.size(), 3u);
  float turned = 0, previous = AngleRound(first);
  for (int f : frames) {
    std::vector<float> head = r.Position(f, "/SnakeHead");
    ASSERT_EQ(head.size(), 3u) << "frame " << f;
    float radius = DistanceFromAxis(head);
    EXPECT_GT(radius, 1.7f) << "frame " << f;
    EXPECT_LT(radius, 2.6f) << "pressed towards the axis, frame " << f;
    float step = std::remainder(AngleRound(head) - previous, 2 * kPi);
    EXPECT_GE(step, -0.05f) << "the head turned back, frame " << f;
    turned += step;
    previous = AngleRound(head);
  }
  std::vector<float> last = r.Position(frames.back(), "/SnakeHead");
  EXPECT_GE(turned, 2 * kPi) << "at least one turn round the axis";
  EXPECT_GE(last[1] - first[1], kTurnHeight) << "at least one turn's height up";
  std::vector<float> tail = r.Position(frames.back(), "/6");
  ASSERT_EQ(tail.size(), 3u);
  EXPECT_LT(std::hypot(tail[0] - last[0], tail[1] - last[1], tail[2] - last[2]), 1.6f) << "the body holds together";
}

}  // namespace
}  // namespace snake::testing
