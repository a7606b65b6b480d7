// The render scale: fixed when set, else chosen from the frame times after the first frames have
// settled, down when frames overrun the budget, back up when they take well under it, always
// within 0.5 to 1 and in twentieths.
#include <gtest/gtest.h>

#include "platform/render/render_scale.h"

namespace snake {
namespace {

constexpr double kBudget = 0.0133;

class RenderScaleTest : public ::testing::Test {
 protected:
  void SetUp() override { RenderScale::Reset(); }
  void TearDown() override { RenderScale::Reset(); }

  // One settled stretch of timed frames, all taking `seconds`.
  static void Frames(double seconds) {
    for (int i = 0; i < RenderScale::kSettleFrames + RenderScale::kTimedFrames; ++i) RenderScale::NoteFrameTime(seconds);
  }
};

TEST_F(RenderScaleTest, FixedScaleIsClampedAndIgnoresFrameTimes) {
  struct Case { float set, expected; } cases[] = {{0.75f, 0.75f}, {0.2f, 0.5f}, {3, 1}};
  for (Case c : cases) {
    RenderScale::Set(c.set);
    Frames(0.1);
    EXPECT_FLOAT_EQ(RenderScale::Current(), c.expected) << c.set;
    EXPECT_FALSE(RenderScale::Automatic());
  }
}

TEST_F(RenderScaleTest, AutomaticScaleFollowsTheMedianFrameTime) {
  struct Case {
    const char* what;
    double first, then;  // seconds a frame in the first stretch, then in the second
    float afterFirst, afterThen;
  } cases[] = {
      {"within the budget: full size", 0.010, 0.010, 1.0f, 1.0f},
      {"a half over: down to what fits", 0.020, 0.012, 0.80f, 0.80f},  // sqrt(13.3 / 20) = 0.82
      {"far over: no lower than a half", 0.100, 0.060, 0.5f, 0.5f},
      {"fast again: back up", 0.020, 0.004, 0.80f, 1.0f},
      {"faster: up part of the way", 0.030, 0.005, 0.65f, 0.90f},  // 0.66, then 0.65 * sqrt(10 / 5) = 0.92
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RenderScale::ChooseAutomatically(kBudget);
    EXPECT_FLOAT_EQ(RenderScale::Current(), 1.0f);
    Frames(c.first);
    EXPECT_NEAR(RenderScale::Current(), c.afterFirst, 1e-4f);
    Frames(c.then);
    EXPECT_NEAR(RenderScale::Current(), c.afterThen, 1e-4f);
  }
}

// A software renderer stretches the smaller picture over the window at a cost of its own: where
// the frames come no quicker below full size, the scale goes back up and stays there.
TEST_F(RenderScaleTest, AStepDownThatIsNoQuickerIsTakenBackAndNotTriedAgain) {
  struct Case {
    const char* what;
    double atFull, below;
    float settled;
  } cases[] = {
      {"the same time below full size", 0.020, 0.020, 1.0f},
      {"slower below full size", 0.020, 0.024, 1.0f},
      {"a little quicker is not enough", 0.020, 0.0195, 1.0f},
      {"quicker: the smaller picture stays", 0.020, 0.012, 0.80f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RenderScale::ChooseAutomatically(kBudget);
    Frames(c.atFull);
    EXPECT_NEAR(RenderScale::Current(), 0.80f, 1e-4f);
    Frames(c.below);
    EXPECT_NEAR(RenderScale::Current(), c.settled, 1e-4f);
    for (int stretch = 0; stretch < 3; ++stretch) Frames(c.settled == 1.0f ? c.atFull : c.below);
    EXPECT_NEAR(RenderScale::Current(), c.settled, 1e-4f) << "and stays";
  }
}

TEST_F(RenderScaleTest, FramesBeforeSettlingAndASlowFewDoNotCount) {
  RenderScale::ChooseAutomatically(kBudget);
  // Loading and first drawings are slow; then a few hitches among fast frames.
  for (int i = 0; i < RenderScale::kSettleFrames; ++i) RenderScale::NoteFrameTime(0.5);
  for (int i = 0; i < RenderScale::kTimedFrames; ++i) RenderScale::NoteFrameTime(i % 10 == 0 ? 0.05 : 0.008);
  EXPECT_FLOAT_EQ(RenderScale::Current(), 1.0f);
}

}  // namespace
}  // namespace snake
