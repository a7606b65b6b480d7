// Growth and cuts of the horizontal snake: a fruit's segments appear at once with the constant
// end sizes and the sound; a cut at the second segment loses the run. (Cut merging and the body's
// shape after growth are tested over both snakes in snake_body_test.cpp.)
#include <gtest/gtest.h>

#include <cmath>

#include "hsnake_fixture.h"
#include "platform/physics/capsule_collider.h"

namespace snake::testing {
namespace {

class GrowthTest : public HSnakeFixture {};

TEST_F(GrowthTest, ValueTwoFruitOnFiveSegmentsGrowsAtOnceWithTheSound) {
  Build(5);
  Frames(30);
  const int sounds = CountEvents("sound");
  const Transform& last = Element(4).GetTransform();
  const Vector3 lastPos = last.Position(), lastUp = last.Up();
  snake->AddSegment(2, 1);
  EXPECT_EQ(CountEvents("sound"), sounds + 1) << "the sound plays right away";
  ASSERT_EQ(snake->segments, 7);
  ASSERT_EQ(snake->elements.size(), 7u);
  EXPECT_EQ(Element(5).Object().Name(), "6");
  EXPECT_EQ(Element(6).Object().Name(), "7");
  EXPECT_LT(Distance(Element(5).GetTransform().Position(), lastPos - lastUp * 0.2f), 1e-4f);
  ASSERT_EQ(Body().PointCount(), 9);
  EXPECT_FLOAT_EQ(Body().GetPointSize(5), 1.0f) << "the old end loses its taper";
  EXPECT_FLOAT_EQ(Body().GetPointSize(6), 0.85f);
  EXPECT_FLOAT_EQ(Body().GetPointSize(7), 0.5f);
  EXPECT_FLOAT_EQ(Body().GetPointSize(8), 0.1f);
  EXPECT_FLOAT_EQ(Element(5).capsuleCollider->radius, 0.5f) << "the one in front of the new end";
  EXPECT_FLOAT_EQ(Element(6).capsuleCollider->radius, 0.25f);
  EXPECT_FLOAT_EQ(Element(6).capsuleCollider->height, 1.25f);
  EXPECT_EQ(Controller().fruitsCollectedN[1], 1);
  EXPECT_NEAR(snake->lengthK, std::pow(0.995f, 7.0f), 1e-6f);
  for (int i = 0; i < 7; ++i) EXPECT_FLOAT_EQ(Element(i).RB->mass, 7.0f / 8.0f) << "element " << i;
}

TEST_F(GrowthTest, FruitKindIsClampedToTheLastKind) {
  Build(3);
  snake->AddSegment(1, 9);
  EXPECT_EQ(Controller().fruitsCollectedN.back(), 1);
  EXPECT_EQ(snake->segments, 4);
}

TEST_F(GrowthTest, CutAtTheSecondSegmentLosesTheRun) {
  Build(6);
  Steer(1, 0, 1);
  snake->RemoveSegments(2);
  EXPECT_TRUE(snake->isDead);
  EXPECT_EQ(CountEvents("level_lost"), 1);
}

}  // namespace
}  // namespace snake::testing
