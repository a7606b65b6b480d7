// The vertical snake's cuts: nothing above the length, a rebuild (and a loss when at most two are
// kept) at the length, the shorter body's point sizes and masses by cohort, and a real cutting
// volume on layer 11 touching segment 5 of a longer snake. (Requests merging within the wait is
// tested over both snakes in snake_body_test.cpp.)
#include <gtest/gtest.h>

#include "flow/level_controller.h"
#include "level/collision_layers.h"
#include "level/sliced_tail.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/joint.h"
#include "platform/physics/rigid_body.h"
#include "platform/spline/tube_generator.h"
#include "snake_fixture.h"

namespace snake::testing {
namespace {

class CutTest : public SnakeFixture {
 protected:
  SlicedTail* Tail() {
    for (Component* c : CurrentScene().AllComponents())
      if (auto* t = dynamic_cast<SlicedTail*>(c); t && t->IsActiveAndEnabled()) return t;
    return nullptr;
  }
};

TEST_F(CutTest, AboveTheLengthDoesNothingNotEvenTheLoss) {
  Build(2);
  snake->RemoveSegments(3);
  EXPECT_EQ(snake->currentlyRemovingId, 0);
  Frames(6);
  EXPECT_EQ(snake->segments, 2);
  EXPECT_FALSE(snake->isDead);
  EXPECT_EQ(TailCount(), 0);
}

TEST_F(CutTest, AtTheLengthCutsNothingButRebuildsThePointsAfterFourFrames) {
  Build(6);
  Body().SetPointSize(6, 3.0f);
  snake->RemoveSegments(6);
  EXPECT_FALSE(snake->isDead);
  Frames(3);
  EXPECT_TRUE(snake->waitingToRemove);
  EXPECT_FLOAT_EQ(Size(6), 3.0f);
  Frames(1);
  EXPECT_FALSE(snake->waitingToRemove);
  EXPECT_EQ(snake->currentlyRemovingId, 0);
  EXPECT_EQ(snake->segments, 6);
  EXPECT_EQ(Body().PointCount(), 8);
  EXPECT_FLOAT_EQ(Size(6), snake->preLastP);
  EXPECT_EQ(TailCount(), 0);
}

TEST_F(CutTest, AtALengthOfTwoLosesTheRun) {
  Build(2);
  snake->RemoveSegments(2);
  EXPECT_TRUE(snake->isDead);
  Frames(4);
  EXPECT_EQ(snake->segments, 2);
  EXPECT_EQ(TailCount(), 0);
}

struct ThreeLeftCase {
  const char* cohort;
  float thirdMass;
};

class CutToThree : public CutTest, public ::testing::WithParamInterface<ThreeLeftCase> {};

TEST_P(CutToThree, TapersTheNewEndAndSetsMassesByCohort) {
  Build(8, GetParam().cohort);
  snake->RemoveSegments(3);
  Frames(4);
  ASSERT_EQ(snake->segments, 3);
  ASSERT_EQ(Body().PointCount(), 5);
  EXPECT_FLOAT_EQ(Size(2), snake->prepreLastP);
  EXPECT_FLOAT_EQ(Size(3), snake->preLastP);
  EXPECT_FLOAT_EQ(Size(4), snake->lastP);
  EXPECT_FLOAT_EQ(Mass(2), GetParam().thirdMass);
  EXPECT_NEAR(snake->lengthK, 0.995f * 0.995f * 0.995f, 1e-6f);
  EXPECT_FLOAT_EQ(snake->splT.Get()->TextureScale().y, 1.0f);
  // The cut pieces left the snake: no segment component, on the tail layer, the first unjointed.
  SlicedTail* tail = Tail();
  ASSERT_NE(tail, nullptr);
  ASSERT_EQ(tail->slices.size(), 5u);
  for (auto& piece : tail->slices) {
    EXPECT_EQ(piece.Get()->Layer(), layers::kCutTail);
    EXPECT_EQ(piece.Get()->GetComponent<SegmentVertical>(), nullptr);
  }
  EXPECT_EQ(tail->slices[0].Get()->GetComponent<CharacterJoint>(), nullptr);
  EXPECT_NE(tail->slices[1].Get()->GetComponent<CharacterJoint>(), nullptr);
  EXPECT_FALSE(snake->isDead);
}

INSTANTIATE_TEST_SUITE_P(Cohorts, CutToThree,
                         ::testing::Values(ThreeLeftCase{"", 7.0f / 4.0f}, ThreeLeftCase{"OldControl", 0.5f}),
                         [](const ::testing::TestParamInfo<ThreeLeftCase>& p) {
                           return std::string(*p.param.cohort ? p.param.cohort : "Default");
                         });

// One cut segment is a short round-ended piece of the body's tube: a tip and two rings at each
// end, the edges of full thickness half a segment either side, and the piece itself.
TEST_F(CutTest, OneCutSegmentMakesARoundEndedPieceWithTheBodysTexture) {
  Build(8);
  snake->RemoveSegments(7);
  Frames(4);
  SlicedTail* tail = Tail();
  ASSERT_NE(tail, nullptr);
  Spline* spline = tail->slicedSpline.Get()->GetComponent<Spline>();
  ASSERT_EQ(spline->PointCount(), 9);
  const float sizes[] = {0, 0.714f, 0.954f, 1, 1, 1, 0.954f, 0.714f, 0};
  for (int i = 0; i < 9; ++i) EXPECT_NEAR(spline->GetPointSize(i), sizes[i], 1e-3f) << "point " << i;
  TubeGenerator* tube = tail->slicedSpline.Get()->GetComponent<TubeGenerator>();
  EXPECT_FLOAT_EQ(tube->TextureOffset().y, -7.0f / 3.0f);
  EXPECT_FLOAT_EQ(tube->TextureScale().y, 1.0f / 3.0f);
  EXPECT_NE(tail->slicedSpline.Get()->Layer(), layers::kSnake);
}

// A cutting volume on layer 11 placed on segment 5 of a resting 10-segment snake: segment 5
// stays, 6 to 10 fall away as their own tube, and the run goes on.
TEST_F(CutTest, VolumeTouchingSegmentFiveLeavesFiveAndAFallingTail) {
  Build(10);
  Seconds(1);  // the body comes to rest on the course
  const Vector3 at = Element(4).GetTransform().Position();
  SceneObject& blade = CurrentScene().CreateObject("TestBlade");
  blade.SetLayer(layers::kBlade);
  blade.GetTransform().SetPosition(at);
  auto& box = blade.Attach<BoxCollider>();
  box.isTrigger = true;
  box.size = {0.04f, 0.04f, 0.04f};
  Frames(8);
  EXPECT_EQ(snake->segments, 5);
  EXPECT_FALSE(snake->isDead);
  ASSERT_EQ(TailCount(), 1);
  SlicedTail* tail = Tail();
  ASSERT_EQ(tail->slices.size(), 5u);
  EXPECT_EQ(tail->slices[0].Get()->Name(), "6");
  CurrentScene().Destroy(blade);
  Seconds(1);
  SceneObject* front = tail->slices[0].Get();
  ASSERT_NE(front, nullptr);
  EXPECT_GT(Distance(front->GetTransform().Position(), Element(4).GetTransform().Position()), 0.3f)
      << "the tail came loose";
  // The tube's points are moved before each physics step, so they trail by at most one step.
  Spline* spline = tail->slicedSpline.Get()->GetComponent<Spline>();
  const float oneStep = front->GetComponent<RigidBody>()->Velocity().Length() * Clock::StepTime();
  EXPECT_LT(Distance(spline->GetPointPosition(SlicedTail::kEndPoints), front->GetTransform().Position()), oneStep + 0.02f)
      << "the tail's tube follows its pieces";
  EXPECT_EQ(Body().PointCount(), 7);
}

}  // namespace
}  // namespace snake::testing
