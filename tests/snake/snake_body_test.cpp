// The rules both snakes' bodies share, tested over both: cut requests within the four-frame wait
// merge and the one keeping the fewest segments wins, leaving one tail and the shorter body's taper;
// growth ends (after the vertical snake's swelling and settling) in the body's own shape, with the
// masses spread over the longer body and a touch flag per new segment; a revive lays the body
// straight and at rest.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "level/sliced_tail.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/spline/spline.h"
#include "snake/segment.h"
#include "snake/segment_vertical.h"
#include "snake/snake_controller.h"
#include "snake/snake_controller_vertical.h"
#include "support/game_fixture.h"

namespace snake::testing {
namespace {

// The tube sizes of a body's ends and its last capsule's radius, as each snake has them.
struct EndShape {
  float headTip, prepreLast, preLast, tailTip, endRadius;
};

// How a test builds and feeds each snake.
template <class C>
struct SnakeKind;

template <>
struct SnakeKind<SnakeControllerVertical> {
  static constexpr const char* kCohort = "";
  static SnakeControllerVertical* Of(LevelController& lc) { return lc.SCV.Get(); }
  static void Build(SnakeControllerVertical& s) { s.InitializeSnake(false); }
  // The swelling runs down the tube first; the new end settles afterwards.
  static void Eat(SnakeControllerVertical& s, int value) { s.DelayedAddSegment(value, 0); }
  static EndShape Shape(const SnakeControllerVertical& s) {
    return {s.startP, s.prepreLastP, s.preLastP, s.lastP, s.radiusEnd};
  }
};

template <>
struct SnakeKind<SnakeController> {
  static constexpr const char* kCohort = "Environment";
  static SnakeController* Of(LevelController& lc) { return lc.SC.Get(); }
  static void Build(SnakeController& s) { s.InitializeSnake(true, true); }
  static void Eat(SnakeController& s, int value) { s.AddSegment(value, 0); }
  static EndShape Shape(const SnakeController&) {
    return {SnakeController::kHeadTipSize, SnakeController::kPreLastSize, SnakeController::kLastSize,
            SnakeController::kTailTipSize, SnakeController::kEndRadius};
  }
};

template <class C>
class SnakeBodyTest : public GameFixture {
 protected:
  using Kind = SnakeKind<C>;

  C& Build(int segments) {
    StartGame(Kind::kCohort);
    snake = Kind::Of(Controller());
    EXPECT_NE(snake, nullptr) << "cohort \"" << Kind::kCohort << "\" plays this snake";
    snake->segments = segments;
    Kind::Build(*snake);
    Frames(1);  // the segments start
    return *snake;
  }

  Spline& Body() { return *snake->BodySpline(); }
  float Size(int point) { return Body().GetPointSize(point); }
  auto& Element(int index) { return *snake->elements[static_cast<size_t>(index)].Get(); }

  std::vector<SlicedTail*> Tails() {
    std::vector<SlicedTail*> tails;
    for (Component* c : CurrentScene().AllComponents())
      if (auto* t = dynamic_cast<SlicedTail*>(c); t && t->IsActiveAndEnabled()) tails.push_back(t);
    return tails;
  }

  C* snake = nullptr;
};

struct SnakeName {
  template <class C>
  static std::string GetName(int) {
    return std::is_same_v<C, SnakeController> ? "Horizontal" : "Vertical";
  }
};

using BothSnakes = ::testing::Types<SnakeControllerVertical, SnakeController>;
TYPED_TEST_SUITE(SnakeBodyTest, BothSnakes, SnakeName);

TYPED_TEST(SnakeBodyTest, CutRequestsWithinTheWaitMergeAndTheShortestWins) {
  auto& body = this->Build(10);
  body.RemoveSegments(6);
  this->Frames(2);
  body.RemoveSegments(4);
  body.RemoveSegments(8);  // keeps more: ignored
  this->Frames(1);
  EXPECT_TRUE(body.waitingToRemove);
  EXPECT_EQ(body.segments, 10) << "nothing is cut before the fourth frame";
  this->Frames(1);
  EXPECT_FALSE(body.waitingToRemove);
  EXPECT_EQ(body.currentlyRemovingId, 0);
  EXPECT_EQ(body.segments, 4);
  EXPECT_EQ(body.elements.size(), 4u);
  EXPECT_FALSE(body.isDead);

  const auto tails = this->Tails();
  ASSERT_EQ(tails.size(), 1u) << "one cut, one tail";
  EXPECT_EQ(tails[0]->slices.size(), 6u);
  EXPECT_EQ(tails[0]->frontSlices, 4);

  const EndShape shape = TestFixture::Kind::Shape(body);
  ASSERT_EQ(this->Body().PointCount(), 6);
  EXPECT_FLOAT_EQ(this->Size(3), shape.prepreLast);
  EXPECT_FLOAT_EQ(this->Size(4), shape.preLast);
  EXPECT_FLOAT_EQ(this->Size(5), shape.tailTip);
}

TYPED_TEST(SnakeBodyTest, GrowthSettlesIntoTheBodysShape) {
  auto& body = this->Build(5);
  this->Frames(30);  // the body comes to rest on the course
  const size_t flags = body.isTouching.size();
  TestFixture::Kind::Eat(body, 2);
  int frames = 0;
  while (body.segments == 5 && frames < 120) {
    this->Frames(1);
    ++frames;
  }
  ASSERT_EQ(body.segments, 7);
  this->Seconds(0.5);

  ASSERT_EQ(body.elements.size(), 7u);
  EXPECT_EQ(this->Element(5).Object().Name(), "6");
  EXPECT_EQ(this->Element(6).id, 7);
  EXPECT_EQ(body.isTouching.size(), flags + 2) << "one flag per new segment";
  for (int i = 5; i < 7; ++i)
    EXPECT_LT(Distance(this->Element(i).GetTransform().Position(), this->Element(i - 1).GetTransform().Position()),
              0.3f)
        << "segment " << i + 1 << " hangs on the one in front";

  const EndShape shape = TestFixture::Kind::Shape(body);
  ASSERT_EQ(this->Body().PointCount(), 9);
  EXPECT_NEAR(this->Size(0), shape.headTip, 1e-3f);
  for (int i = 1; i <= 5; ++i) EXPECT_NEAR(this->Size(i), 1.0f, 1e-3f) << "point " << i;
  EXPECT_NEAR(this->Size(6), shape.prepreLast, 1e-3f);
  EXPECT_NEAR(this->Size(7), shape.preLast, 1e-3f);
  EXPECT_NEAR(this->Size(8), shape.tailTip, 1e-3f);
  EXPECT_FLOAT_EQ(this->Element(6).capsuleCollider->radius, shape.endRadius);

  EXPECT_NEAR(body.lengthK, std::pow(0.995f, 7.0f), 1e-6f);
  for (int i = 0; i < 7; ++i) EXPECT_FLOAT_EQ(this->Element(i).RB->mass, 7.0f / 8.0f) << "element " << i;
}

// A revive lays the body straight behind a point: whatever it was doing, the head stands there
// turned as asked and every segment lies behind it along world -x, 0.2 apart, its up along the
// head's right and untwisted, and nothing keeps a speed or a spin.
TYPED_TEST(SnakeBodyTest, LayStraightBehindLeavesTheBodyStraightAndAtRest) {
  auto& body = this->Build(6);
  this->Frames(10);
  auto stir = [](RigidBody& rb, float k) {
    rb.SetVelocity({3 * k, -5, 1});
    rb.SetAngularVelocity({0.5f, -1, 2.4f * k});
  };
  stir(*body.RB.Get(), 1);
  for (int i = 0; i < 6; ++i) {
    stir(*this->Element(i).RB.Get(), static_cast<float>(i));
    this->Element(i).GetTransform().SetEulerAngles({40.0f * static_cast<float>(i), 10, 200});
  }

  const Vector3 at{12, 2, 0};
  body.LayStraightBehind(at, Quaternion::Identity());
  const Transform& head = body.GetTransform();
  EXPECT_LT(Distance(head.Position(), at), 1e-5f);
  EXPECT_LT(Distance(head.Right(), Vector3::Right()), 1e-5f) << "facing +x";
  EXPECT_EQ(body.RB->Velocity().Length(), 0.0f);
  EXPECT_EQ(body.RB->AngularVelocity().Length(), 0.0f);
  for (int i = 0; i < 6; ++i) {
    const Transform& t = this->Element(i).GetTransform();
    EXPECT_LT(Distance(t.Position(), at - Vector3::Right() * (0.2f * static_cast<float>(i + 1))), 1e-5f) << "segment " << i + 1;
    EXPECT_LT(Distance(t.Up(), head.Right()), 1e-5f) << "segment " << i + 1;
    EXPECT_LT(Distance(t.Forward(), head.Forward()), 1e-5f) << "segment " << i + 1 << " is not twisted";
    EXPECT_EQ(this->Element(i).RB->Velocity().Length(), 0.0f) << "segment " << i + 1;
    EXPECT_EQ(this->Element(i).RB->AngularVelocity().Length(), 0.0f) << "segment " << i + 1;
  }
}

}  // namespace
}  // namespace snake::testing
