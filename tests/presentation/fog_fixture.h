// A small scene for the fog controllers: a camera, and boxes drawn with a shared fog material whose
// band (-1 to 2, falloff 1) differs from every default of the global controller, so that a test
// can tell whose values a renderer shows.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/clock.h"
#include "platform/core/scene.h"
#include "platform/render/camera.h"
#include "platform/render/install.h"
#include "platform/render/material.h"
#include "platform/render/material_library.h"
#include "platform/render/mesh_renderer.h"
#include "presentation/global_object_fog_controller.h"
#include "presentation/object_fog_controller.h"

namespace snake::testing {

class FogFixture : public ::testing::Test {
 protected:
  static constexpr float kOwnMin = -1, kOwnMax = 2;

  void SetUp() override {
    InstallRender();
    GlobalObjectFogController::ResetStatics();
    Clock::Reset();
    material = std::make_shared<Material>("Fog test rock");
    material->SetMainColor({0.8f, 0.6f, 0.4f, 1});
    material->SetColor("_FogColor", {0.1f, 0.2f, 0.3f, 1});
    material->SetFloat("_FogRelativeWorldOrLocal", 0);
    material->SetFloat("_FogMin", kOwnMin);
    material->SetFloat("_FogMax", kOwnMax);
    material->SetFloat("_FogFalloff", 1);
    MaterialLibrary::Register(material->Name(), material);
    scene = std::make_unique<Scene>();
    SceneObject& cameraObject = scene->CreateObject("Main Camera");
    camera = &cameraObject.Attach<Camera>();
  }
  void TearDown() override {
    scene.reset();
    GlobalObjectFogController::ResetStatics();
  }

  // A box with the shared material and a fog controller, marked for the global fog or not.
  ObjectFogController& FoggedBox(const std::string& name, bool marked) {
    SceneObject& o = scene->CreateObject(name);
    MeshRenderer& r = o.Attach<MeshRenderer>();
    r.SetSharedMaterial(material);
    ObjectFogController& fog = o.Attach<ObjectFogController>();
    fog.overridedFromGlobalController = marked;
    return fog;
  }
  GlobalObjectFogController& Global(const std::string& name = "Fog") {
    return scene->CreateObject(name).Attach<GlobalObjectFogController>();
  }

  void Frame() {
    Clock::BeginFrame(1.0f / 60.0f);
    scene->RunPendingStarts();
    scene->FramePass();
    scene->EndFrame();
  }

  static float Shown(const ObjectFogController& c, const char* property) {
    return c.renderer.Get()->Block().GetFloat(property, -999);
  }
  static Color ShownColor(const ObjectFogController& c, const char* property) {
    return c.renderer.Get()->Block().GetColor(property, Color::Clear());
  }

  std::shared_ptr<Material> material;
  std::unique_ptr<Scene> scene;
  Camera* camera = nullptr;
};

}  // namespace snake::testing
