// Drawing between physics steps: a body moving at constant speed in the steps is drawn where it
// would be at the frame's moment, between the last two step poses, and so is a part it carries
// after standing still; an object moved in the frame is drawn where it is.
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

// Stands still for a while, then is carried along by the physics write-back.
class StillThenCarried : public Component {
  SNAKE_COMPONENT(StillThenCarried)
 public:
  static constexpr int kStillSteps = 10;
  int steps = 0;
  void OnPhysicsStep() override {
    if (++steps <= kStillSteps) return;
    Transform& t = GetTransform();
    t.SetPoseFromPhysics(t.Position() + Vector3{kSpeed * Clock::StepTime(), 0, 0}, t.Rotation());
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

// While the body stands still its part's renderer stops composing its pose; the first step that
// carries the body must be seen all the same.
TEST(Interpolation, APartOfABodyThatStoodStillIsDrawnInBetweenOnceCarried) {
  InstallRender();
  Clock::Reset();
  SceneObject* body = nullptr;
  SceneObject* part = nullptr;
  FrameLoop loop([&] {
    auto scene = std::make_unique<Scene>();
    body = &scene->CreateObject("Body");
    body->Attach<StillThenCarried>();
    part = &scene->CreateObject("Part", &body->GetTransform());
    part->GetTransform().SetLocalPosition({0, 1, 0});
    part->Attach<MeshRenderer>();
    return scene;
  });
  loop.Start();
  int checked = 0;
  for (int frame = 0; frame < 40; ++frame) {
    loop.RunFrame(1.0f / 60);
    const int moves = body->GetComponent<StillThenCarried>()->steps - StillThenCarried::kStillSteps;
    Vector3 drawn;
    Quaternion rotation;
    part->GetComponent<MeshRenderer>()->DrawnPose(Clock::StepBlend(), drawn, rotation);
    const float bodyX = body->GetTransform().Position().x;
    if (moves <= 0) {
      EXPECT_EQ(drawn.x, 0) << "frame " << frame;
    } else {
      const float behind = std::min(1.0f, static_cast<float>(moves)) * (1 - Clock::StepBlend());
      EXPECT_NEAR(drawn.x, bodyX - kSpeed * Clock::StepTime() * behind, 1e-4f) << "frame " << frame;
      if (Clock::StepBlend() > 0.05f && Clock::StepBlend() < 0.95f) ++checked;
    }
    EXPECT_NEAR(drawn.y, 1, 1e-6f);
  }
  EXPECT_GT(checked, 5);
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
