/*
 * Checks when routines resume and what ends them. Waiter's routines note the frame number at each
 * step, and the fixture advances the loop in frames of 1/60 s, so a wait shows up as the gap
 * between two numbers. A routine runs its first step inside StartRoutine and goes on during later
 * frames until it finishes, is stopped, or its owner is destroyed or deactivated.
 */
#include <gtest/gtest.h>

#include "platform/core/clock.h"
#include "platform/core/loop.h"
#include "recorder.h"

namespace snake::testing {
namespace {

class Waiter : public Component {
  SNAKE_COMPONENT(Waiter)
 public:
  std::vector<int64_t> resumedAt;  // frame numbers of each step
  // Notes the frame before and after the wait, so resumedAt has one entry while waiting and two
  // when done.
  Routine WaitFrames(int n) {
    resumedAt.push_back(Clock::FrameCount());
    co_await Frames{n};
    resumedAt.push_back(Clock::FrameCount());
  }
  Routine WaitSeconds(double s) {
    resumedAt.push_back(Clock::FrameCount());
    co_await Seconds{s};
    resumedAt.push_back(Clock::FrameCount());
  }
  // Has no end of its own, so when it stops growing resumedAt, something outside must have ended
  // it.
  Routine Forever() {
    for (;;) {
      resumedAt.push_back(Clock::FrameCount());
      co_await NextFrame{};
    }
  }
};

class RoutineTest : public ::testing::Test {
 protected:
  void SetUp() override { Clock::Reset(); }
  FrameLoop loop{[] { return std::make_unique<Scene>(); }};
  // Inside the fixture this name means the helper and hides the awaitable Frames that Waiter uses.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) loop.RunFrame(1.0f / 60);
  }
};

TEST_F(RoutineTest, FirstStepRunsAtOnceAndFourFramesMeansFrameNPlusFour) {
  loop.Start();
  Frames(2);  // now in frame 2
  auto& w = loop.CurrentScene().CreateObject("w").Attach<Waiter>();
  w.StartRoutine(w.WaitFrames(4));
  ASSERT_EQ(w.resumedAt, (std::vector<int64_t>{2}));
  // Frames 3 to 5 pass without a step; the wait of 4 begun in frame 2 ends in frame 6.
  Frames(3);
  EXPECT_EQ(w.resumedAt.size(), 1u);
  Frames(1);
  EXPECT_EQ(w.resumedAt, (std::vector<int64_t>{2, 6}));
}

TEST_F(RoutineTest, SecondsFollowTheGameClock) {
  loop.Start();
  auto& w = loop.CurrentScene().CreateObject("w").Attach<Waiter>();
  w.StartRoutine(w.WaitSeconds(0.25));
  // 14 / 60 is 0.233 s, still short of 0.25 s.
  Frames(14);
  EXPECT_EQ(w.resumedAt.size(), 1u);
  Frames(1);  // 15 frames of 1/60 s = 0.25 s
  ASSERT_EQ(w.resumedAt.size(), 2u);
  EXPECT_EQ(w.resumedAt[1], 15);
}

TEST_F(RoutineTest, RoutinesEndWithTheirOwnerOrWhenStopped) {
  loop.Start();
  Scene& scene = loop.CurrentScene();
  auto& destroyed = scene.CreateObject("d").Attach<Waiter>();
  auto& deactivated = scene.CreateObject("a").Attach<Waiter>();
  auto& stopped = scene.CreateObject("s").Attach<Waiter>();
  destroyed.StartRoutine(destroyed.Forever());
  deactivated.StartRoutine(deactivated.Forever());
  RoutineHandle h = stopped.StartRoutine(stopped.Forever());
  Frames(1);
  EXPECT_EQ(scene.RunningRoutineCount(), 3);
  // Taken while all three still run, so the comparisons below show that no further step was made.
  size_t deactivatedSteps = deactivated.resumedAt.size();
  size_t stoppedSteps = stopped.resumedAt.size();
  scene.Destroy(destroyed.Object());
  // Deactivation ends the routine for good instead of pausing it, as the reactivation below
  // confirms.
  deactivated.Object().Activate(false);
  stopped.StopRoutine(h);
  Frames(3);
  EXPECT_EQ(scene.RunningRoutineCount(), 0);
  EXPECT_EQ(deactivated.resumedAt.size(), deactivatedSteps);
  EXPECT_EQ(stopped.resumedAt.size(), stoppedSteps);
  // Reactivating does not bring an ended routine back.
  deactivated.Object().Activate(true);
  Frames(2);
  EXPECT_EQ(deactivated.resumedAt.size(), deactivatedSteps);
}

TEST_F(RoutineTest, RoutineCannotStartOnAnInactiveOwner) {
  loop.Start();
  auto& w = loop.CurrentScene().CreateObject("w").Attach<Waiter>();
  w.Object().Activate(false);
  // Calling Forever() only makes the routine; its body must not begin until StartRoutine accepts
  // it. With an inactive owner the returned handle is empty and not even the first step runs.
  EXPECT_FALSE(w.StartRoutine(w.Forever()));
  EXPECT_TRUE(w.resumedAt.empty());
}

}  // namespace
}  // namespace snake::testing
