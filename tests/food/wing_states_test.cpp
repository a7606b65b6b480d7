// The wings' "Flying" state, as the food install registers it with the animator: one flap out to
// the animator's angle and back, the two wings of a pair turning opposite ways, played the way the
// wings play it (speed 10: a tenth of a second, from the start on layer 0).
#include <gtest/gtest.h>

#include <memory>

#include "food/install_food.h"
#include "platform/core/scene.h"
#include "platform/render/animator.h"
#include "platform/render/install.h"

namespace snake {
namespace {

// Degrees a wing is turned about z (its flap axis) from rest.
float FlapOf(const SceneObject& wing) {
  Quaternion q = wing.GetTransform().LocalRotation();
  return Angle(Quaternion::Identity(), q) * (q.z * q.w >= 0 ? 1.0f : -1.0f);
}

TEST(WingStatesTest, FlyingIsOneFlapOfBothWingsOppositeWays) {
  InstallRender();
  InstallFood();
  ASSERT_TRUE(Animator::HasState("Flying"));
  Scene scene;
  SceneObject& wings = scene.CreateObject("Wings");
  SceneObject& left = scene.CreateObject("Left", &wings.GetTransform());
  SceneObject& right = scene.CreateObject("Right", &wings.GetTransform());
  Animator& animator = wings.Attach<Animator>();
  animator.targets = {Ref<SceneObject>(&left), Ref<SceneObject>(&right)};
  animator.angle = 50;
  animator.axis = {0, 0, 1};

  animator.speed = 10;
  animator.Play("Flying", 0, 0);
  EXPECT_NEAR(FlapOf(left), 0, 1e-3f);
  animator.Advance(0.025f);
  EXPECT_NEAR(FlapOf(left), 50 * 0.70710678f, 0.05f);
  animator.Advance(0.025f);
  EXPECT_NEAR(FlapOf(left), 50, 0.05f) << "out to the angle half-way";
  EXPECT_NEAR(FlapOf(right), -50, 0.05f) << "the other wing the other way";
  animator.Advance(0.025f);
  EXPECT_EQ(animator.CurrentState(), "Flying");
  animator.Advance(0.025f);
  EXPECT_EQ(animator.CurrentState(), "Idle") << "a tenth of a second at speed 10";
  EXPECT_NEAR(FlapOf(left), 0, 1e-3f);
  EXPECT_NEAR(FlapOf(right), 0, 1e-3f);
}

}  // namespace
}  // namespace snake
