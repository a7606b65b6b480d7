// The horizontal snake's push and chain: the joystick blended with the body's heading, the
// sideways factor and mass by cohort, and the stretching force of the segments beyond the second.
#include <gtest/gtest.h>

#include <cmath>

#include "hsnake_fixture.h"

namespace snake::testing {
namespace {

class MotionTest : public HSnakeFixture {};

TEST(SteeringDirection, BlendsTheJoystickWithTheHeadingUnlessTheHeadPointsDown) {
  struct Case {
    Vector2 axis, heading, expected;
    const char* what;
  } cases[] = {
      {{1, 0}, {1, 0}, {1, 0}, "heading along the joystick"},
      {{1, 0}, {0, 1}, {0.5f, 0}, "head up, no vertical input: the heading's rise is not weighted"},
      {{1, 1}, {0, 1}, {0.5f, 1.2071068f}, "head up with up held: mean of (1, 1) and (0, sqrt 2)"},
      {{1, 0}, {0, -1}, {1, 0}, "head pointing straight down: the plain joystick"},
      {{0, 0}, {1, 0}, {0, 0}, "no input, no push"},
  };
  for (const Case& c : cases) {
    const Vector2 d = SnakeController::SteeringDirection(c.axis, c.heading);
    EXPECT_NEAR(d.x, c.expected.x, 1e-5f) << c.what;
    EXPECT_NEAR(d.y, c.expected.y, 1e-5f) << c.what;
  }
}

// The push per cohort at 6 segments: the sideways factor and the mass factor.
TEST_F(MotionTest, OldControlPushesWithTheSegmentCountAndOneAndAHalfSideways) {
  struct Case {
    const char* cohort;
    float sideways;
  } cases[] = {{"OldControl", 1.5f}, {"Environment", 2.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cohort);
    if (std::string(c.cohort) == "OldControl") SpawnInto(c.cohort, 6);
    else Build(6, c.cohort);
    Controller().StartLevel();
    Steer(1, 0, 1);
    EXPECT_FLOAT_EQ(snake->totalMass, 6.0f) << "6 segments, or 7 x 5 / 7 + 1";
    snake->dir = {0.4f, 0.2f};
    const Vector3 push = snake->Push();
    const float scale = (0.5f + 3 * snake->extraForce) * 6 * 10 * snake->lengthK;
    EXPECT_NEAR(push.x, c.sideways * 0.4f * scale, 1e-4f);
    EXPECT_NEAR(push.y, 0.2f * scale, 1e-4f);
    EXPECT_FLOAT_EQ(push.z, 0.0f);
    TearDown();
    SetUp();
  }
}

TEST_F(MotionTest, OldControlKeepsTheTemplateMassesAndTheHeavyHead) {
  SpawnInto("OldControl", 6);
  EXPECT_FLOAT_EQ(Head().mass, 2.0f);
  EXPECT_FLOAT_EQ(Element(0).RB->mass, 1.0f);
  EXPECT_FLOAT_EQ(Element(5).RB->mass, 0.5f);
}

TEST_F(MotionTest, OnlySegmentsBeyondTheSecondFeelTheStretch) {
  struct Case {
    int segments, firstStretched;
  } cases[] = {{2, 3}, {5, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.segments);
    Build(c.segments);
    for (int i = 0; i < c.segments; ++i) {
      const Vector3 f = Element(i).StretchForce();
      if (i + 1 >= c.firstStretched) {
        // The body lies straight behind the head along -x: the pull is -2 along x.
        EXPECT_NEAR(f.x, -2.0f, 1e-3f) << "segment " << i + 1;
      } else {
        EXPECT_EQ(f.x, 0.0f) << "segment " << i + 1;
      }
      EXPECT_EQ(f.y, 0.0f);
      EXPECT_EQ(f.z, 0.0f);
    }
    TearDown();
    SetUp();
  }
}

TEST_F(MotionTest, DepthSpringsHoldTheHeadNearMinusPointOneFiveAndTheBodyNearZero) {
  Build(6);
  Steer(1, 0, 180);
  EXPECT_NEAR(HeadPosition().z, -0.15f, 0.12f);
  for (int i = 2; i < 6; ++i) EXPECT_NEAR(Element(i).GetTransform().Position().z, 0.0f, 0.12f) << i;
}

}  // namespace
}  // namespace snake::testing
