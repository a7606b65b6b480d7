// Drawing between physics steps: a body moving at constant speed in the steps is drawn where it
// would be at the frame's moment, between the last two step poses; an object moved in the frame
// is drawn where it is.
#include <gtest/gtest.h>

#include "platform/core/clock.h"
#include "platform/core/loop.h"
#include "platform/core/scene.h"
#include "platform/render/install.h"
#include "platform/render/mesh_renderer.h"

namespace snake {
namespace {

constexpr float kSpeed = 2;  // units per second

class ConstantSpeed : public Component {
  SNAKE_COMPONENT(ConstantSpeed)
 public:
  void OnPhysicsStep() override {
    GetTransform().Translate({kSpeed * Clock::StepTime(), 0, 0}, Space::World);
  }
};

class MovedEachFrame : public Component {
  SNAKE_COMPONENT(MovedEachFrame)
 public:
  void OnFrame() override { GetTransform().SetPosition({static_cast<float>(Clock::FrameCount()), 5, 0}); }
};

TEST(Interpolation, BodyAtConstantSpeedIsDrawnInBetween) {
  InstallRender();
  Clock::Reset();
  SceneObject* body = nullptr;
  FrameLoop loop([&] {
    auto scene = std::make_unique<Scene>();
    body = &scene->CreateObject("Body");
    body->Attach<MeshRenderer>();
    body->Attach<ConstantSpeed>();
    return scene;
  });
  loop.Start();
  int checked = 0;
  for (int frame = 0; frame < 30; ++frame) {
    loop.RunFrame(1.0f / 60);
    auto* r = body->GetComponent<MeshRenderer>();
    float physicsX = body->GetTransform().Position().x;
    Vector3 drawn;
    Quaternion rotation;
    r->DrawnPose(Clock::StepBlend(), drawn, rotation);
    if (frame < 3) continue;  // two steps recorded first
    // Drawn one step behind physics, advanced by the blend: the body's place at the frame's time.
    float expected = physicsX - kSpeed * Clock::StepTime() * (1 - Clock::StepBlend());
    EXPECT_NEAR(drawn.x, expected, 1e-4f) << "frame " << frame;
    EXPECT_LE(drawn.x, physicsX + 1e-5f);
    EXPECT_GE(drawn.x, physicsX - kSpeed * Clock::StepTime() - 1e-5f);
    if (Clock::StepBlend() > 0.05f && Clock::StepBlend() < 0.95f) ++checked;
  }
  EXPECT_GT(checked, 5);  // frames that really fell between steps
}

TEST(Interpolation, ObjectMovedInTheFrameIsDrawnWhereItIs) {
  InstallRender();
  Clock::Reset();
  SceneObject* object = nullptr;
  FrameLoop loop([&] {
    auto scene = std::make_unique<Scene>();
    object = &scene->CreateObject("Camera rig");
    object->Attach<MeshRenderer>();
    object->Attach<MovedEachFrame>();
    return scene;
  });
  loop.Start();
  for (int frame = 0; frame < 10; ++frame) loop.RunFrame(1.0f / 60);
  Vector3 drawn;
  Quaternion rotation;
  object->GetComponent<MeshRenderer>()->DrawnPose(Clock::StepBlend(), drawn, rotation);
  EXPECT_EQ(drawn, object->GetTransform().Position());
}

}  // namespace
}  // namespace snake
