// The animator plays the states registered with it: the pose follows the state's normalized time,
// the state lasts its length over the speed and then the targets rest again, a later start skips
// ahead, and an unknown state or layer is an error that changes nothing.
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/render/animator.h"
#include "platform/render/install.h"

namespace snake {
namespace {

// A test state: each target turns about the animator's axis by its angle times t, the second one
// twice as far.
Quaternion Sweep(const Animator& a, size_t index, float t) {
  return Quaternion::AngleAxis(a.angle * t * static_cast<float>(index + 1), a.axis);
}

class AnimatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallRender();
    Animator::RegisterState("TestSweep", Sweep);
    Log::Clear();
    Log::SetEchoErrors(false);
    scene = std::make_unique<Scene>();
    SceneObject& root = scene->CreateObject("Rig");
    for (const char* name : {"Left", "Right"}) {
      SceneObject& part = scene->CreateObject(name, &root.GetTransform());
      part.GetTransform().SetLocalRotation(Quaternion::AngleAxis(10, {1, 0, 0}));
      parts.push_back(&part);
    }
    animator = &root.Attach<Animator>();
    for (SceneObject* part : parts) animator->targets.emplace_back(part);
    animator->angle = 40;
    animator->axis = {0, 0, 1};
  }
  void TearDown() override { Log::SetEchoErrors(true); }

  // Degrees that part `i` is turned about z from its rest.
  float TurnOf(int i) const {
    Quaternion rest = Quaternion::AngleAxis(10, {1, 0, 0});
    Quaternion turn = rest.Inverse() * parts[static_cast<size_t>(i)]->GetTransform().LocalRotation();
    return Angle(Quaternion::Identity(), turn) * (turn.z * turn.w >= 0 ? 1.0f : -1.0f);
  }

  std::unique_ptr<Scene> scene;
  std::vector<SceneObject*> parts;
  Animator* animator = nullptr;
};

TEST_F(AnimatorTest, APlayedStatePosesTheTargetsOverItsLengthThenRests) {
  animator->stateLength = 1;
  animator->speed = 2;  // half a second
  animator->Play("TestSweep", 0, 0);
  EXPECT_EQ(animator->CurrentState(), "TestSweep");
  EXPECT_NEAR(TurnOf(0), 0, 1e-3f);

  animator->Advance(0.125f);
  EXPECT_NEAR(animator->NormalizedTime(), 0.25f, 1e-5f);
  EXPECT_NEAR(TurnOf(0), 10, 1e-2f);
  EXPECT_NEAR(TurnOf(1), 20, 1e-2f) << "each target by its own index";

  animator->Advance(0.25f);
  EXPECT_NEAR(TurnOf(0), 30, 1e-2f);
  animator->Advance(0.125f);
  EXPECT_EQ(animator->CurrentState(), "Idle");
  EXPECT_NEAR(TurnOf(0), 0, 1e-3f) << "back at rest";
  EXPECT_NEAR(TurnOf(1), 0, 1e-3f);
  animator->Advance(1);
  EXPECT_EQ(animator->CurrentState(), "Idle");
}

TEST_F(AnimatorTest, PlayingFromALaterTimeAndPlayingAgainRestarts) {
  animator->Play("TestSweep", 0, 0.5f);
  EXPECT_NEAR(TurnOf(0), 20, 1e-2f);
  animator->Advance(0.25f);
  animator->Play("TestSweep", 0, 0);
  EXPECT_NEAR(animator->NormalizedTime(), 0, 1e-6f);
  EXPECT_NEAR(TurnOf(0), 0, 1e-3f);
  animator->Play("Idle");
  EXPECT_EQ(animator->CurrentState(), "Idle");
  EXPECT_NEAR(TurnOf(1), 0, 1e-3f);
}

TEST_F(AnimatorTest, AnUnknownStateOrLayerIsAnErrorAndChangesNothing) {
  animator->Play("TestSweep", 0, 0.5f);
  animator->Play("NoSuchState", 0, 0);
  EXPECT_TRUE(Log::Contains("Animator on /Rig: no state \"NoSuchState\"", LogLevel::Error));
  animator->Play("TestSweep", 1, 0);
  EXPECT_TRUE(Log::Contains("Animator on /Rig: no layer 1", LogLevel::Error));
  EXPECT_EQ(animator->CurrentState(), "TestSweep");
  EXPECT_NEAR(animator->NormalizedTime(), 0.5f, 1e-6f);
  EXPECT_FALSE(Animator::HasState("NoSuchState"));
  EXPECT_TRUE(Animator::HasState("TestSweep"));
}

}  // namespace
}  // namespace snake
