// Growth: the swelling runs down the tube at 16 points a second before the segments appear, new
// segments go 0.2 behind the last along its up axis, the swollen end settles back within half a
// second, and the fruit kind is counted, clamped to the last kind.
#include <gtest/gtest.h>

#include <cmath>

#include "flow/level_controller.h"
#include "platform/core/event_log.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/rigid_body.h"
#include "snake_fixture.h"
#include "ui/sound_controller.h"

namespace snake::testing {
namespace {

class GrowthTest : public SnakeFixture {};

// 10 segments have 12 points: the swelling must pass p >= 13, 13 / 16 s = 49 frames at 1/60.
TEST_F(GrowthTest, EatingWaveRunsPastTheTailBeforeTheSegmentsAppear) {
  // The swelling covers 16 / 60 of a point per frame: 49 frames put p at 13.07, the first value
  // past 13, and 11 segments then need 11 + 2 = 13 points.
  Build(10);
  // Both events are counted before a frame runs, so they must come from this call and not from the
  // later growth.
  snake->DelayedAddSegment(1, 0);
  EXPECT_EQ(CountEvents("sound"), 1);
  EXPECT_EQ(CountEvents("haptic"), 1);
  Frames(24);  // p = 6.4: point 6 is swollen and reddened, point 2 is back at rest
  EXPECT_GT(Size(6), 1.5f);
  EXPECT_LT(Body().GetPointColor(6).g, 0.5f);
  EXPECT_FLOAT_EQ(Size(2), 1.0f);
  Frames(24);
  EXPECT_EQ(snake->segments, 10) << "after 48 frames the swelling is at 12.8";
  Frames(1);
  EXPECT_EQ(snake->segments, 11);
  EXPECT_EQ(snake->elements.size(), 11u);
  EXPECT_EQ(Body().PointCount(), 13);
}

TEST_F(GrowthTest, SilentWhenTheSoundIsOff) {
  Build(4);
  // The flag is static and would outlast this test, so it is reset right after the call, before
  // the checks.
  SoundController::soundOn = false;
  snake->DelayedAddSegment(1, 0);
  SoundController::ResetStatics();
  EXPECT_EQ(CountEvents("sound"), 0);
  EXPECT_EQ(CountEvents("haptic"), 0);
}

TEST_F(GrowthTest, ValueTwoOnFiveSegmentsAddsTwoBehindTheLastWithADoubledEnd) {
  Build(5);
  Frames(30);  // let the body settle on the ground
  const Transform& last = Element(4).GetTransform();
  // Copied before the growth, because the new places are measured from where the end stood at that
  // moment.
  const Vector3 lastPos = last.Position(), lastUp = last.Up();
  const size_t flags = snake->isTouching.size();
  // A direct call skips the swelling, so the results are checked with no frame in between.
  snake->AddSegment(2, 1);
  ASSERT_EQ(snake->segments, 7);
  ASSERT_EQ(snake->elements.size(), 7u);
  EXPECT_EQ(Element(5).Object().Name(), "6");
  EXPECT_EQ(Element(6).id, 7);
  EXPECT_LT(Distance(Element(5).GetTransform().Position(), lastPos - lastUp * 0.2f), 1e-4f);
  EXPECT_LT(Distance(Element(6).GetTransform().Position(), lastPos - lastUp * 0.4f), 1e-4f);
  EXPECT_EQ(snake->isTouching.size(), flags + 2) << "one flag per new segment";
  // 7 segments have 9 points, so the taper sits on points 6 to 8; with 5 segments it sat on 4 to
  // 6, which is why point 4 must return to 1.
  EXPECT_FLOAT_EQ(Size(6), snake->prepreLastP * 2);
  EXPECT_FLOAT_EQ(Size(7), snake->preLastP * 2);
  EXPECT_FLOAT_EQ(Size(8), snake->lastP * 2);
  EXPECT_FLOAT_EQ(Size(4), 1.0f) << "the old end loses its taper";
  EXPECT_FLOAT_EQ(Element(6).capsuleCollider->radius, snake->radiusEnd);
  EXPECT_FLOAT_EQ(Element(4).capsuleCollider->radius, snake->radiusNormal);
  EXPECT_NEAR(snake->lengthK, std::pow(0.995f, 7.0f), 1e-6f);
  // In the default cohort the masses are 7 / (segments + 1), here 0.875, and the end is no lighter
  // than the rest.
  for (int i = 0; i < 7; ++i) EXPECT_FLOAT_EQ(Mass(i), 7.0f / 8.0f) << "element " << i;
}

TEST_F(GrowthTest, SwollenEndSettlesBackWithinHalfASecond) {
  Build(5);
  snake->DelayedAddSegment(2, 0);
  int frames = 0;
  // Single frames find the exact moment of growth; the cap of 120 ends the loop if it never comes.
  while (snake->segments == 5 && frames < 120) {
    Frames(1);
    ++frames;
  }
  ASSERT_EQ(snake->segments, 7);
  EXPECT_EQ(frames, 30) << "7 points: the swelling passes p >= 8 after 30 frames";
  EXPECT_FLOAT_EQ(Size(8), snake->lastP * 2);
  Seconds(0.5);
  EXPECT_NEAR(Size(6), snake->prepreLastP, 1e-3f);
  EXPECT_NEAR(Size(7), snake->preLastP, 1e-3f);
  EXPECT_NEAR(Size(8), snake->lastP, 1e-3f);
  EXPECT_NEAR(Size(0), snake->startP, 1e-3f);
  EXPECT_NEAR(Size(3), 1.0f, 1e-3f);
}

TEST_F(GrowthTest, OldControlKeepsTemplateMassesAndLightensOnlyTheNewEnd) {
  Build(5, "OldControl");
  // Index 4 is the former end, 5 the new inner segment and 6 the new end, so the light mass of 0.5
  // belongs to 6 alone.
  snake->AddSegment(2, 0);
  for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(Mass(i), 1.0f) << "template mass, element " << i;
  EXPECT_FLOAT_EQ(Mass(4), 1.0f) << "former last";
  EXPECT_FLOAT_EQ(Mass(5), 1.0f) << "new inner: template mass";
  EXPECT_FLOAT_EQ(Mass(6), 0.5f) << "new last";
}

// The kind handed to AddSegment and the index of the one counter that must rise.
struct KindCase {
  int food;
  int counted;
};

class FruitKind : public SnakeFixture, public ::testing::WithParamInterface<KindCase> {};

TEST_P(FruitKind, IsCountedClampedToTheLastKind) {
  Build(3);
  snake->AddSegment(1, GetParam().food);
  const auto& counts = Controller().fruitsCollectedN;
  ASSERT_EQ(counts.size(), 5u);
  // All five counters are read, so a fruit also booked under a second kind fails.
  for (int k = 0; k < 5; ++k)
    EXPECT_EQ(counts[static_cast<size_t>(k)], k == GetParam().counted ? 1 : 0) << "kind " << k;
}

// Index 4 is the last counter: 5 and 99 come down to it, and -1 comes up to 0.
INSTANTIATE_TEST_SUITE_P(Kinds, FruitKind,
                         ::testing::Values(KindCase{0, 0}, KindCase{3, 3}, KindCase{4, 4}, KindCase{5, 4},
                                           KindCase{99, 4}, KindCase{-1, 0}));

}  // namespace
}  // namespace snake::testing
