/*
 * Drives the vertical snake inside the running game and checks how input, speed, contact flags and
 * falls act on it. Some tests script the stick or a touch and run whole frames, so the input takes
 * its normal path; others write the axis, velocity or flags by hand and call OnPhysicsStep or
 * OnFrame directly, which isolates one step. StartGame comes first in both, because the snake is
 * reached through the level controller.
 */
#include <algorithm>
#include <cmath>

#include "support/game_fixture.h"
#include "platform/physics/rigid_body.h"
#include "snake/segment_vertical.h"
#include "snake/snake_controller_vertical.h"

namespace snake::testing {
namespace {

// The helpers look the snake up again on each call and dereference it at once, so they may be used
// only after StartGame.
class MotionTest : public GameFixture {
 protected:
  SnakeControllerVertical& Snake() { return *Controller().SCV.Get(); }
  RigidBody& Head() { return *Snake().RB.Get(); }
  void Joystick(float x, float y) { ScriptInput::Joystick(x, y); }
};

TEST_F(MotionTest, WithoutInputTheHeadGetsNoPushAndDragOne) {
  StartGame();
  Controller().StartLevel();
  float x0 = Snake().GetTransform().Position().x;
  Seconds(1);
  EXPECT_EQ(Snake().axis, (Vector2{0, 0}));
  EXPECT_FLOAT_EQ(Head().drag, 1.0f);
  EXPECT_NEAR(Snake().GetTransform().Position().x, x0, 0.05) << "gravity alone leaves it where it lies";
}

TEST_F(MotionTest, FirstInputStartsTheLevelAndDragFollowsTheStick) {
  StartGame();
  EXPECT_FALSE(Controller().levelStarted);
  Joystick(1, 0);
  Frames(2);
  EXPECT_TRUE(Snake().movementStarted);
  EXPECT_TRUE(Controller().levelStarted);
  // The stick is held over two frames, yet the start is logged once.
  EXPECT_EQ(CountEvents("level_started"), 1);
  EXPECT_FLOAT_EQ(Head().drag, 5.0f);
}

TEST_F(MotionTest, SidewaysPushIsDampedByTheCubeOfHorizontalSpeed) {
  StartGame();
  SnakeControllerVertical& s = Snake();
  // Each pair is horizontal speed and expected push for a full stick to the right. Up to speed 1
  // the push stays whole; at 2 it is 1 / (2 * 2 * 2) = 1/8. The -2 case shows that the size of the
  // speed counts, not its direction.
  const std::pair<float, float> cases[] = {{0.5f, 1.0f}, {1.0f, 1.0f}, {2.0f, 1.0f / 8}, {-2.0f, 1.0f / 8}};
  for (auto [speed, expected] : cases) {
    s.axis = {1, 0};
    Head().SetVelocity({speed, 0, 0});
    s.OnPhysicsStep();
    EXPECT_NEAR(s.dir.x, expected, 1e-6) << "speed " << speed;
  }
  // Upwards: pushing further up while rising fast is weakened, pushing down is not.
  s.axis = {0, 1};
  Head().SetVelocity({0, 2, 0});
  s.OnPhysicsStep();
  // The upward push falls with the plain speed, not its cube: 1 / 2 = 0.5.
  EXPECT_NEAR(s.dir.y, 0.5f, 1e-6);
  s.axis = {0, -1};
  s.OnPhysicsStep();
  EXPECT_NEAR(s.dir.y, -1.0f, 1e-6);
}

TEST_F(MotionTest, LaneValueStaysWithinOneWhateverTheDrag) {
  StartGame();
  SnakeControllerVertical& s = Snake();
  s.lType = 2;
  ScriptInput::Touch(TouchPhase::Began, 600, 300);
  Frames(1);
  ScriptInput::Touch(TouchPhase::Moved, 0, 300);  // a full-screen drag left: +3
  Frames(1);
  EXPECT_FLOAT_EQ(s.lrValue, 1.0f);
  // The finger travels 720 pixels back from 0, enough to carry the value from 1 past -1, so the
  // lower limit is tested as well as the upper.
  ScriptInput::Touch(TouchPhase::Moved, 720, 300);  // dragging right lowers it
  Frames(1);
  EXPECT_FLOAT_EQ(s.lrValue, -1.0f);
  ScriptInput::Touch(TouchPhase::Ended, 720, 300);
}

TEST_F(MotionTest, OneSegmentScansNoFlagsAndAlwaysVibrates) {
  StartGame();
  SnakeControllerVertical& s = Snake();
  s.segments = 1;
  // The new length takes effect only through this rebuild.
  s.InitializeSnake(false);
  Joystick(1, 0);
  Frames(3);
  EXPECT_TRUE(s.vibrate);
  EXPECT_FLOAT_EQ(s.totalMass, 1.0f);
  EXPECT_FLOAT_EQ(s.extraForce, 0.0f);
}

TEST_F(MotionTest, ExtraForceGrowsWhileTouchingAndDecaysInTheAir) {
  StartGame();
  SnakeControllerVertical& s = Snake();
  Controller().StartLevel();
  s.extraForce = 0;
  // Hold every scanned flag set: five parts of six share 5/6.
  auto hold = [&] { std::fill(s.isTouching.begin(), s.isTouching.end(), true); };
  hold();
  s.OnFrame();
  // One frame of growth adds 1/60 * 5 * 0.5, about 0.042, so some twenty frames reach the share of
  // 5/6.
  EXPECT_NEAR(s.extraForce, kFrame * 5 * 0.5f, 1e-6);
  float highest = 0;
  for (int i = 0; i < 200; ++i) {
    hold();
    float before = s.extraForce;
    s.OnFrame();
    if (before >= 5.0f / 6) {
      EXPECT_NEAR(s.extraForce, before * 0.75f, 1e-6) << "past the share it decays";
    }
    highest = std::max(highest, s.extraForce);
  }
  EXPECT_GE(highest, 5.0f / 6) << "grows until it passes the share";
  // The last growth step can start just below 5/6, so the peak may exceed it by one step at most:
  // 0.833 + 0.042 = 0.875.
  EXPECT_LT(highest, 5.0f / 6 + kFrame * 5 * 0.5f + 1e-6);
  std::fill(s.isTouching.begin(), s.isTouching.end(), false);
  float before = s.extraForce;
  s.OnFrame();
  EXPECT_NEAR(s.extraForce, before * 0.75f, 1e-6);
  EXPECT_TRUE(s.vibrate) << "nothing of the front three quarters touches";
}

TEST_F(MotionTest, AFallLosesTheRunOnlyWhileTheLevelRuns) {
  StartGame();
  Controller().StartLevel();
  // The level is finished before the snake is moved, so the same drop that kills in the next test
  // must leave it alive here.
  Controller().FinishLevel(1);
  Snake().GetTransform().SetPosition({0, -3, 0});
  Frames(2);
  EXPECT_FALSE(Snake().isDead) << "a fall after the finish does not kill";
  EXPECT_EQ(CountEvents("level_lost"), 0);
}

TEST_F(MotionTest, AFallDuringPlayLosesOnceAndShowsTheLossScreen) {
  StartGame();
  Controller().StartLevel();
  Snake().GetTransform().SetPosition({0, -3, 0});
  Frames(2);
  EXPECT_TRUE(Snake().isDead);
  EXPECT_TRUE(Controller().DeathByFall());
  Snake().Death(true);
  EXPECT_EQ(CountEvents("level_lost"), 1) << "a second death does nothing";
  // The loss screen appears with a delay, so 96 frames are run before looking for it.
  Seconds(1.6);
  EXPECT_TRUE(Find("/Canvas/DeathBg")->ActiveSelf());
  EXPECT_TRUE(Find("/Canvas/DeathBg/Panel/RestartBtnEnd")->ActiveSelf());
  EXPECT_FALSE(Find("/Canvas/DeathBg/Panel/SkipBtn")->ActiveSelf());
}

TEST_F(MotionTest, GroundContactSetsFlagsButTheSnakeAndNonGroundDoNot) {
  StartGame();
  SnakeControllerVertical& s = Snake();
  const std::pair<int, bool> cases[] = {{0, true}, {9, false}, {15, false}, {11, true}, {17, true}};
  for (auto [layer, sets] : cases) {
    // Cleared for each layer; otherwise the flags set by layer 0 would still be standing when
    // layer 9 is checked.
    std::fill(s.isTouching.begin(), s.isTouching.end(), false);
    s.NoteContact(0, layer);
    s.NoteContact(3, layer);
    EXPECT_EQ(s.isTouching[0], sets) << layer;
    EXPECT_EQ(s.isTouching[3], sets) << layer;
  }
}

}  // namespace
}  // namespace snake::testing
