// The moving elements on the game clock: an obstacle's body swings through its rest position and
// spins about its forward axis, pushing what is in its way; a fan lifts only the snake's own
// bodies by 1.25 times their weight; props bob and turn about their own up axis; an in-out block
// slides along its up axis and back; a turn keeps its rate; and each stands still or moves as
// its defaults say.
#include <cmath>
#include <ostream>
#include <vector>

#include "element_fixture.h"
#include "level/fan.h"
#include "level/float.h"
#include "level/in_out.h"
#include "level/obstacle.h"
#include "level/rotate.h"
#include "platform/math/quaternion.h"
#include "platform/physics/physics_settings.h"

namespace snake::testing {
namespace {

constexpr double kPi = 3.14159265358979;

using MotionTest = ElementTest;

// A kinematic 2 x 0.4 x 2 slab under an obstacle, at `at`.
Obstacle& MakeObstacle(Scene& scene, Vector3 at, Vector3 moveDist, float rotateSpeed, bool withBody = true) {
  SceneObject& o = MakeObject(scene, "Obstacle", at, layers::kLevelElement);
  AddBox(o, {2, 0.4f, 2});
  if (withBody) {
    RigidBody& body = AddBody(o, 1, false);
    body.isKinematic = true;
  }
  Obstacle& obstacle = o.Attach<Obstacle>();
  obstacle.moveDist = moveDist;
  obstacle.rotateSpeed = rotateSpeed;
  return obstacle;
}

TEST(ObstacleSwing, ReachesTwoAboveAtAQuarterPiAndTwoBelowAtThreeQuarters) {
  Obstacle obstacle;
  obstacle.startPos = {4, 1, 0};
  obstacle.moveDist = {0, 20, 0};
  const double times[] = {0, kPi / 4, kPi / 2, 3 * kPi / 4, kPi};
  const float heights[] = {1, 3, 1, -1, 1};
  for (int i = 0; i < 5; ++i) {
    Vector3 p = obstacle.SwingPosition(times[i]);
    EXPECT_NEAR(p.y, heights[i], 1e-5f) << "t = " << times[i];
    EXPECT_FLOAT_EQ(p.x, 4);
  }
}

TEST_F(MotionTest, ObstacleBodyFollowsTheSwingAndLiftsABoxRestingOnIt) {
  Obstacle& obstacle = MakeObstacle(GetScene(), {0, 0, 0}, {0, 20, 0}, 0);
  SceneObject& box = MakeObject(GetScene(), "Box", {0, 0.45f, 0});
  AddBox(box, {0.5f, 0.5f, 0.5f});
  AddBody(box, 1);
  Until(kPi / 4);
  RigidBody* body = obstacle.RB.Get();
  ASSERT_NE(body, nullptr) << "found on the object when it starts";
  // The move requested in a frame is carried out by the next physics step: within a frame's
  // travel of the swing's top.
  EXPECT_NEAR(body->Position().y, 2, 0.05f);
  EXPECT_NEAR(obstacle.startPos.y, 0, 1e-6f);
  EXPECT_GT(box.GetTransform().Position().y, 2.2f) << "the box rode up on it";
  Until(3 * kPi / 4);
  EXPECT_NEAR(body->Position().y, -2, 0.05f);
}

TEST_F(MotionTest, ObstacleSpinsAboutItsCurrentForwardAxis) {
  Obstacle& obstacle = MakeObstacle(GetScene(), {0, 3, 0}, {}, 3.14f);
  // Tilted so that its forward axis is world +x.
  obstacle.GetTransform().SetEulerAngles({0, 90, 0});
  Frames(1);
  const Vector3 forward = obstacle.GetTransform().Forward();
  EXPECT_NEAR(forward.x, 1, 1e-4f);
  Until(1.0);
  Vector3 w = obstacle.RB.Get()->AngularVelocity();
  EXPECT_NEAR(w.x, 3.14f, 1e-3f) << "half a turn a second about forward";
  EXPECT_NEAR(w.y, 0, 1e-3f);
  EXPECT_NEAR(w.z, 0, 1e-3f);
  // After about a second it has turned about half a turn, still about the same axis.
  Vector3 up = obstacle.GetTransform().Up();
  EXPECT_NEAR(obstacle.GetTransform().Forward().x, 1, 1e-3f);
  EXPECT_LT(up.y, -0.95f) << "upside down after half a turn";
}

TEST_F(MotionTest, ObstacleWithoutARigidBodyDoesNothing) {
  Obstacle& obstacle = MakeObstacle(GetScene(), {2, 1, 0}, {0, 20, 0}, 3.14f, /*withBody=*/false);
  Until(kPi / 4);
  EXPECT_EQ(obstacle.RB.Get(), nullptr);
  Vector3 p = obstacle.GetTransform().Position();
  EXPECT_FLOAT_EQ(p.x, 2);
  EXPECT_FLOAT_EQ(p.y, 1);
  EXPECT_LT(Angle(obstacle.GetTransform().Rotation(), Quaternion{}), 1e-3f);
}

// --- the fan

struct FanCase {
  const char* name;
  int layer;
  float mass;
  bool colliderOnChild;  // the collider on a child object without a body of its own
  float expectedLift;    // newtons upward
};

void PrintTo(const FanCase& c, std::ostream* os) { *os << c.name; }

class FanLift : public ElementTest, public ::testing::WithParamInterface<FanCase> {};

TEST_P(FanLift, LiftsOnlyTheSnakesOwnBodies) {
  const FanCase& c = GetParam();
  SceneObject& fan = MakeObject(GetScene(), "Fan", {0, 0, 0}, layers::kLevelElement);
  AddBox(fan, {4, 4, 4}, /*trigger=*/true);
  fan.Attach<Fan>();
  SceneObject& thing = MakeObject(GetScene(), "Thing", {0, 0, 0}, c.layer);
  RigidBody& body = AddBody(thing, c.mass, /*gravity=*/false);  // only the fan moves it
  if (c.colliderOnChild) {
    SceneObject& child = GetScene().CreateObject("Shape", &thing.GetTransform());
    child.SetLayer(c.layer);
    AddSphere(child, 0.15f);
  } else {
    AddSphere(thing, 0.15f);
  }
  Frames(12);  // ten steps: the enter, then nine stays whose forces act in the next steps
  const float v0 = body.Velocity().y;
  Frames(6);   // five more steps under the stream
  const float force = (body.Velocity().y - v0) * c.mass / (5 * Clock::StepTime());
  EXPECT_NEAR(force, c.expectedLift, 0.01f);
  EXPECT_NEAR(body.Velocity().x, 0, 1e-6f);
}

// 1.25 x 9.81 x mass under the default gravity.
INSTANTIATE_TEST_SUITE_P(
    Table, FanLift,
    ::testing::Values(FanCase{"SegmentOfHalfAUnit", layers::kSnake, 0.5f, false, 6.13125f},
                      FanCase{"HeavyHead", layers::kSnake, 2, false, 24.525f},
                      FanCase{"FruitOffTheSnakesLayer", 0, 0.5f, false, 0},
                      FanCase{"CutTail", layers::kCutTail, 0.5f, false, 0},
                      FanCase{"SnakeLayerColliderWithoutItsOwnBody", layers::kSnake, 0.5f, true, 0}),
    [](const ::testing::TestParamInfo<FanCase>& p) { return std::string(p.param.name); });

TEST_F(MotionTest, AFreeSegmentInTheStreamRisesAtAQuarterOfGravityUnderTheScenesGravity) {
  GetScene().CreateObject("Physics").Attach<PhysicsSettings>().gravity = {0, -4, 0};
  SceneObject& fan = MakeObject(GetScene(), "Fan", {0, 5, 0}, layers::kLevelElement);
  AddBox(fan, {4, 12, 4}, /*trigger=*/true);
  fan.Attach<Fan>();
  SceneObject& seg = MakeObject(GetScene(), "1", {0, 0, 0}, layers::kSnake);
  AddSphere(seg, 0.15f);
  RigidBody& body = AddBody(seg, 0.5f);
  Frames(12);
  const float v0 = body.Velocity().y;
  Frames(60);  // 50 steps
  EXPECT_NEAR((body.Velocity().y - v0) / (50 * Clock::StepTime()), 0.25f * 4, 1e-3f);
}

// --- props, in-out blocks and turns

TEST_F(MotionTest, FloatTurnsHalfATurnASecondAboutItsOwnUpAtRotateSpeedTwo) {
  SceneObject& prop = MakeObject(GetScene(), "Prop", {1, 2, 3});
  prop.GetTransform().SetEulerAngles({90, 0, 0});  // its up axis lies along world +z
  Float& f = prop.Attach<Float>();
  f.rotateSpeed = 2;
  Frames(60);
  const Quaternion expected = Quaternion::Euler(90, 0, 0) * Quaternion::Euler(0, 180, 0);
  EXPECT_LT(Angle(prop.GetTransform().Rotation(), expected), 0.05f);
  Vector3 up = prop.GetTransform().Up();
  EXPECT_NEAR(up.z, 1, 1e-4f) << "the axis it turns about stays put";
}

TEST_F(MotionTest, InOutTiltedToWorldXSlidesAlongXBetweenItsStartAndNearlyThreeUnits) {
  SceneObject& block = MakeObject(GetScene(), "Bridge", {5, 1, 0});
  block.GetTransform().SetEulerAngles({0, 0, -90});  // up along world +x
  InOut& inOut = block.Attach<InOut>();
  inOut.amplitude = 3;
  float lowest = 100, highest = -100;
  // One cycle lasts 2 pi / (0.75 * 1.75), about 4.79 s.
  for (int i = 0; i < 300; ++i) {
    Frames(1);
    Vector3 p = block.GetTransform().Position();
    EXPECT_NEAR(p.y, 1, 1e-4f);
    EXPECT_NEAR(p.z, 0, 1e-4f);
    lowest = std::min(lowest, p.x - 5);
    highest = std::max(highest, p.x - 5);
  }
  EXPECT_GE(lowest, 0);
  EXPECT_LT(lowest, 0.01f);
  EXPECT_LE(highest, 3);
  EXPECT_GT(highest, 2.99f);
  EXPECT_NEAR(inOut.Offset(0), 2.99936f, 1e-4f) << "out at the clock's start";
  EXPECT_NEAR(inOut.Offset(kPi / (0.75 * 1.75)), 0.00064f, 1e-4f) << "in half a cycle later";
}

TEST_F(MotionTest, RotateTurnsAboutItsOwnAxesAtSpeedTimesItsAngles) {
  SceneObject& wheel = MakeObject(GetScene(), "Wheel", {0, 0, 0});
  Rotate& r = wheel.Attach<Rotate>();
  r.speed = 2;
  r.eulerAngles = {0, 0, 45};
  Frames(60);
  EXPECT_LT(Angle(wheel.GetTransform().Rotation(), Quaternion::Euler(0, 0, 90)), 0.05f);
}

// --- every component at its defaults

TEST_F(MotionTest, AtTheirDefaultsObstacleAndRotateStandStillFloatBobsAndInOutSlidesOneUnit) {
  Obstacle& obstacle = MakeObstacle(GetScene(), {0, 1, 0}, Obstacle{}.moveDist, Obstacle{}.rotateSpeed);
  SceneObject& turner = MakeObject(GetScene(), "Turner", {3, 1, 0});
  turner.Attach<Rotate>();
  SceneObject& prop = MakeObject(GetScene(), "Prop", {6, 1, 0});
  prop.Attach<Float>();
  SceneObject& slider = MakeObject(GetScene(), "Slider", {9, 1, 0});
  slider.Attach<InOut>();
  float bobLow = 100, bobHigh = -100, slideLow = 100, slideHigh = -100;
  for (int i = 0; i < 300; ++i) {
    Frames(1);
    Vector3 p = obstacle.GetTransform().Position();
    ASSERT_NEAR(p.y, 1, 1e-5f);
    ASSERT_NEAR(p.x, 0, 1e-5f);
    ASSERT_LT(Angle(obstacle.GetTransform().Rotation(), Quaternion{}), 1e-3f);
    ASSERT_LT(Angle(turner.GetTransform().Rotation(), Quaternion{}), 1e-6f);
    ASSERT_LT(Angle(prop.GetTransform().Rotation(), Quaternion{}), 1e-6f) << "the prop does not turn";
    bobLow = std::min(bobLow, prop.GetTransform().Position().y - 1);
    bobHigh = std::max(bobHigh, prop.GetTransform().Position().y - 1);
    slideLow = std::min(slideLow, slider.GetTransform().Position().y - 1);
    slideHigh = std::max(slideHigh, slider.GetTransform().Position().y - 1);
  }
  EXPECT_NEAR(bobHigh, 0.025f, 1e-3f) << "a bob of 0.025 up";
  EXPECT_NEAR(bobLow, -0.025f, 1e-3f) << "and down";
  EXPECT_NEAR(slideLow, 0, 0.01f);
  EXPECT_NEAR(slideHigh, 1, 0.01f);
}

}  // namespace
}  // namespace snake::testing
