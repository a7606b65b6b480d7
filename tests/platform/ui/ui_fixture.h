// The interface tests' scene: the fixture content (tests/platform/ui/fixture) loaded into a fresh scene
// with the interface installed, a 720 x 1280 screen and a press counter to bind buttons to.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "platform/content/content.h"
#include "platform/core/clock.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/input/input.h"
#include "platform/input/install.h"
#include "platform/input/script_input.h"
#include "platform/render/camera.h"
#include "platform/ui/install.h"
#include "platform/ui/ui_system.h"

namespace snake {

// Counts the presses of the buttons bound to it, by the argument they pass.
class PressCounter : public Component {
  SNAKE_COMPONENT(PressCounter)
 public:
  int presses = 0;
  int lastArgument = 0;
  void Count(int argument) {
    ++presses;
    lastArgument = argument;
  }
  static void DeclareFields(Fields<PressCounter>& f) { f.Action("Count", &PressCounter::Count); }
};

class UiFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallInput(720, 1280);
    InstallUi();
    ComponentRegistry::Register<PressCounter>();
    ComponentRegistry::Register<Camera>();  // the camera alone: these tests draw no 3D scene
    Clock::Reset();
    Log::Clear();
    Content::SetRoot(SNAKE_SOURCE_DIR "/tests/platform/ui/fixture");
    scene = std::make_unique<Scene>();
    Content::LoadScene(*scene);
  }
  void TearDown() override {
    scene.reset();
    Input::Reset();
  }

  // One frame of input and interface: the frame loop's order without physics.
  void Frame() {
    Clock::BeginFrame(1.0f / 60.0f);
    Input::BeginFrame();
    scene->RunPendingStarts();
    scene->FramePass();
    scene->LayoutAndRender(false);
    scene->EndFrame();
  }
  SceneObject& Object(const char* path) {
    SceneObject* o = scene->Find(path);
    EXPECT_NE(o, nullptr) << path;
    return *o;
  }
  PressCounter& Counter() { return *Object("/Counter").GetComponent<PressCounter>(); }
  UiSystem& System() { return *scene->GetSystem<UiSystem>(); }

  std::unique_ptr<Scene> scene;
};

}  // namespace snake
