// The camera's projections: a perspective camera shrinks what is further; an orthographic one
// draws `orthographicSize` units above and below its axis whatever the distance, which is what a
// side-on picture of a whole course needs. Both report the distance along the view.
#include <gtest/gtest.h>

#include "platform/core/scene.h"
#include "platform/render/camera.h"
#include "platform/render/install.h"

namespace snake {
namespace {

class CameraTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallRender();
    scene = std::make_unique<Scene>();
    SceneObject& o = scene->CreateObject("Camera");
    camera = &o.Attach<Camera>();
    o.GetTransform().SetPosition({0, 0, -10});  // looking along +z at the origin
  }
  std::unique_ptr<Scene> scene;
  Camera* camera = nullptr;
};

TEST_F(CameraTest, OrthographicDrawsItsSizeAboveAndBelowTheAxisAtAnyDistance) {
  camera->orthographic = true;
  camera->orthographicSize = 2;
  for (float z : {0.0f, 20.0f}) {
    Vector3 top = camera->WorldToScreenPoint({0, 2, z}, 400, 100);
    Vector3 right = camera->WorldToScreenPoint({8, 0, z}, 400, 100);
    EXPECT_NEAR(top.y, 100, 0.01f) << "z = " << z;
    EXPECT_NEAR(right.x, 400, 0.01f) << "the width follows the aspect, z = " << z;
    EXPECT_NEAR(top.z, z + 10, 1e-3f) << "the distance along the view";
  }
}

TEST_F(CameraTest, PerspectiveShrinksWhatIsFurther) {
  Vector3 near = camera->WorldToScreenPoint({1, 0, 0}, 400, 400);
  Vector3 far = camera->WorldToScreenPoint({1, 0, 10}, 400, 400);
  EXPECT_GT(near.x - 200, 1.9f * (far.x - 200));
  EXPECT_NEAR(far.z, 20, 1e-3f);
}

}  // namespace
}  // namespace snake
