// The horizontal snake's start: built in its cohorts only, frozen where it stands until the first
// steering input, which releases it, starts the level and fades the steering tip; the camera keeps
// still until then and widens with the length without a cap.
#include <gtest/gtest.h>

#include "hsnake_fixture.h"
#include "platform/ui/fading_group.h"
#include "snake/snake_controller_vertical.h"

namespace snake::testing {
namespace {

class StartTest : public HSnakeFixture {};

TEST_F(StartTest, FieldOfViewFollowsTheLengthWithoutTheVerticalSnakesCap) {
  // 20 segments give 48 + 20 = 68 at once on building; the 30 steered frames then check that the
  // gradual blend settles on the same value.
  Build(20);
  EXPECT_FLOAT_EQ(MainCamera().fieldOfView, 68.0f);
  Steer(1, 0, 30);
  EXPECT_NEAR(MainCamera().fieldOfView, 68.0f, 1e-3f) << "the blend aims at 20 + 48 too";
}

TEST_F(StartTest, HeadIsFrozenUntilTheFirstInputWhichReleasesItAndFadesTheTip) {
  Build(5);
  FadingGroup& tip = *Controller().controls.Get();
  const Vector3 start = HeadPosition();
  // 90 frames are 1.5 s, long enough for a head that was not frozen to drop visibly.
  Frames(90);
  EXPECT_LT(Distance(HeadPosition(), start), 1e-4f) << "gravity does not move a frozen head";
  EXPECT_FALSE(Controller().levelStarted);
  EXPECT_FLOAT_EQ(tip.alpha, 1.0f);

  // One frame of input must be enough to release all three axes and start the level.
  Steer(1, 0, 1);
  EXPECT_TRUE(snake->movementStarted);
  EXPECT_TRUE(Controller().levelStarted);
  EXPECT_FALSE(Head().freezePositionX || Head().freezePositionY || Head().freezePositionZ);
  // 60 frames are a full second, twice the length of the fade.
  Frames(60);
  EXPECT_NEAR(tip.alpha, 0.0f, 1e-5f) << "the tip fades out over half a second";
  EXPECT_GT(HeadPosition().x, start.x + 0.3f) << "the released head crawls right";
}

TEST_F(StartTest, CameraStaysStillBeforeTheStartAndAfterTheFinish) {
  Build(5);
  // The reference follows the live camera, while the positions taken below are copies to compare
  // it with.
  Transform& cam = MainCamera().GetTransform();
  const Vector3 placed = cam.Position();
  EXPECT_LT(Distance(placed, HeadPosition() + snake->camShift), 1e-4f) << "teleported at build";
  Frames(60);
  EXPECT_LT(Distance(cam.Position(), placed), 1e-5f);

  Steer(1, 0.2f, 120);
  EXPECT_GT(Distance(cam.Position(), placed), 0.2f) << "it follows while the level runs";

  // Finishing directly, without driving to the gate, leaves the camera wherever the run had taken
  // it.
  Controller().FinishLevel(1);
  const Vector3 atFinish = cam.Position();
  const Quaternion turn = cam.Rotation();
  Frames(60);
  EXPECT_LT(Distance(cam.Position(), atFinish), 1e-5f);
  // Turned forward vectors are compared instead of the quaternions, since q and -q stand for the
  // same rotation.
  EXPECT_LT(Distance(cam.Rotation() * Vector3::Forward(), turn * Vector3::Forward()), 1e-6f);
}

TEST_F(StartTest, BodyIsBuiltBehindTheHeadWithTheConstantTubeSizes) {
  Build(4);
  ASSERT_EQ(snake->elements.size(), 4u);
  ASSERT_EQ(Body().PointCount(), 6);
  for (int i = 0; i < 4; ++i) {
    // Names and ids count from 1 while the elements are indexed from 0.
    EXPECT_EQ(Element(i).Object().Name(), std::to_string(i + 1));
    EXPECT_EQ(Element(i).id, i + 1);
  }
  // 4 segments have 6 points: the head's 0.75, full thickness, then the three constant end sizes
  // 0.85, 0.5 and 0.1.
  const float sizes[] = {0.75f, 1, 1, 0.85f, 0.5f, 0.1f};
  for (int i = 0; i < 6; ++i) EXPECT_FLOAT_EQ(Body().GetPointSize(i), sizes[i]) << "point " << i;
  EXPECT_FLOAT_EQ(Element(3).capsuleCollider->radius, 0.25f);
  EXPECT_FLOAT_EQ(Element(3).capsuleCollider->height, 1.25f);
  EXPECT_FLOAT_EQ(Head().mass, 0.5f);
  // 7 / (segments + 1) with 4 segments, so 1.4.
  EXPECT_FLOAT_EQ(Element(0).RB->mass, 7.0f / 5.0f);
}

TEST_F(StartTest, VerticalCohortDestroysItAndKeepsTheSceneTubeForTheVerticalSnake) {
  // Build would not do here: it expects a horizontal snake and uses it at once, and this cohort
  // has none.
  StartGame("");
  EXPECT_EQ(Controller().SC.Get(), nullptr);
  SnakeControllerVertical* scv = Controller().SCV.Get();
  ASSERT_NE(scv, nullptr);
  ASSERT_NE(scv->splT.Get(), nullptr);
  EXPECT_EQ(scv->splT->Object().Name(), "VerticalSnakeTube");
}

}  // namespace
}  // namespace snake::testing
