// The automatic player's eye for a moving blade: it learns the beat from positions alone and
// foresees the blade a beat later; it says nothing before it has seen a whole beat; a blade
// that keeps still is where it is.
#include <gtest/gtest.h>

#include <cmath>

#include "tools/hazard_track.h"

namespace snake {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// A blade bobbing like the floating blade (period 2 pi / 1.5) or swinging like a pendulum.
Vector3 Bob(double t) { return {10, 1.35f + static_cast<float>(std::sin(1.5 * std::cos(1.5 * t))), 0}; }
Vector3 Swing(double t) {
  double a = -60 + 120 * std::pow(std::fabs(std::sin(1.25 * t)), 0.75);
  double r = a * 3.14159265 / 180;
  return {static_cast<float>(30 + 2.4 * std::sin(r)), static_cast<float>(2.8 - 2.4 * std::cos(r)), 0};
}

struct BeatCase {
  const char* name;
  Vector3 (*path)(double);
  double period;
};

class Beats : public ::testing::TestWithParam<BeatCase> {};

TEST_P(Beats, IsLearnedFromPositionsAndForeseen) {
  const BeatCase& c = GetParam();
  HazardTrack track;
  double t = 0;
  for (; t < 12; t += kFrame) track.See(t, c.path(t), 0.4f);
  EXPECT_NEAR(track.Period(), c.period, 0.05);
  for (double ahead : {0.3, 1.0, 2.5, 4.0}) {
    std::optional<Vector3> p = track.Predict(ahead);
    ASSERT_TRUE(p.has_value());
    Vector3 truth = c.path(t - kFrame + ahead);
    EXPECT_LT((*p - truth).Length(), 0.08f) << ahead << " s ahead";
  }
}

INSTANTIATE_TEST_SUITE_P(Blades, Beats,
                         ::testing::Values(BeatCase{"bobbing", Bob, 2 * 3.14159265 / 1.5},
                                           BeatCase{"swinging", Swing, 3.14159265 / 1.25}),
                         [](const ::testing::TestParamInfo<BeatCase>& beat) { return std::string(beat.param.name); });

TEST(HazardTrack, ForeseesNothingBeforeAWholeBeatHasBeenSeen) {
  HazardTrack track;
  for (double t = 0; t < 2; t += kFrame) track.See(t, Bob(t), 0.4f);
  EXPECT_FALSE(track.Predict(1).has_value());
  EXPECT_LE(track.ReachMin().y, Bob(0).y);
  EXPECT_GE(track.ReachMax().y, track.ReachMin().y);
}

TEST(HazardTrack, AStillBladeIsForeseenWhereItIs) {
  HazardTrack track;
  for (double t = 0; t < 1; t += kFrame) track.See(t, {5, 1, 0}, 0.4f);
  std::optional<Vector3> p = track.Predict(3);
  ASSERT_TRUE(p.has_value());
  EXPECT_LT((*p - Vector3{5, 1, 0}).Length(), 1e-4f);
}

}  // namespace
}  // namespace snake
