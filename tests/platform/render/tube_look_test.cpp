// The body tube looks the same however it is rebuilt: a winding, banded tube of 60 points with
// sizes and colours that change along it, drawn through its generator as the game draws it (moved
// between two poses, its colours changed once), is compared pixel by pixel with the reference
// picture in tests/fixtures/images/tube_look.png. SNAKE_UPDATE_REFERENCE_IMAGES=1 writes the
// reference afresh instead (for a deliberate change of look); the picture drawn is always kept next
// to the test binary (tube_look.png).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/scene.h"
#include "platform/render/camera.h"
#include "platform/render/image_file.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_scale.h"
#include "platform/render/render_system.h"
#include "platform/render/texture.h"
#include "platform/render/window.h"
#include "platform/spline/install.h"
#include "platform/spline/spline.h"
#include "platform/spline/tube_generator.h"

namespace snake {
namespace {

constexpr int kWidth = 360;
constexpr int kHeight = 640;
constexpr int kPoints = 60;

// The body in one of two poses, with one of two colourings.
std::vector<SplinePoint> Body(float phase, bool warm) {
  std::vector<SplinePoint> points;
  for (int i = 0; i < kPoints; ++i) {
    const float s = static_cast<float>(i) / (kPoints - 1);
    SplinePoint p({2.2f * std::sin(s * 5 + phase), 3.6f - 7.2f * s, 0.6f * std::cos(s * 7 + phase)},
                  i == kPoints - 1 ? 0.1f : 0.7f + 0.5f * std::sin(s * 9));
    p.normal = {0, 0, 1};
    p.color = warm ? Color{1, 0.6f + 0.4f * s, 0.3f, 1} : Color{0.4f, 1, 0.5f + 0.5f * s, 1};
    points.push_back(p);
  }
  return points;
}

class TubeLookTest : public ::testing::Test {
 protected:
  void TearDown() override {
    scene.reset();
    window.reset();
  }
  void SetUp() override {
    InstallSpline();
    window = Window::Open({kWidth, kHeight, /*headless=*/true});
    scene = std::make_unique<Scene>();
    SceneObject& cam = scene->CreateObject("Main Camera");
    cam.GetTransform().SetPosition({0, 0, -11});
    Camera& camera = cam.Attach<Camera>();
    camera.clearFlags = CameraClearFlags::SolidColor;
    camera.backgroundColor = {0.1f, 0.1f, 0.12f, 1};
    auto skin = std::make_shared<Material>("Banded tube");
    skin->SetMainTexture(Texture::Stripes({1, 1, 1, 1}, {0.45f, 0.4f, 0.35f, 1}, 4));
    SceneObject& tube = scene->CreateObject("Tube");
    spline = &tube.Attach<Spline>();
    generator = &tube.Attach<TubeGenerator>();
    generator->radius = 0.45f;
    generator->SetTextureScale({1, kPoints / 3.0f});
    tube.GetComponent<MeshRenderer>()->SetSharedMaterial(skin);
  }

  // One physics step's points, then the frame drawn half way to them.
  ImageRgba Draw(const std::vector<SplinePoint>& points) {
    spline->SetPoints(points);
    scene->GetSystem<RenderSystem>()->Step();
    scene->GetSystem<RenderSystem>()->Render();
    return window->ReadPixels();
  }

  std::unique_ptr<Window> window;
  std::unique_ptr<Scene> scene;
  Spline* spline = nullptr;
  TubeGenerator* generator = nullptr;
};

TEST_F(TubeLookTest, RebuiltTubeMatchesTheReferencePicture) {
  Draw(Body(0, false));
  Draw(Body(0.8f, false));
  Draw(Body(0, true));
  Draw(Body(0.8f, true));
  ImageRgba image = Draw(Body(0.8f, true));  // both recorded steps alike: drawn as it stands
  ASSERT_TRUE(WritePngFile((std::filesystem::path(SNAKE_ARTIFACT_DIR) / "tube_look.png").string(), image));

  const std::string reference = std::string(SNAKE_SOURCE_DIR) + "/tests/fixtures/images/tube_look.png";
  if (const char* update = std::getenv("SNAKE_UPDATE_REFERENCE_IMAGES"); update && std::string(update) == "1") {
    ASSERT_TRUE(WritePngFile(reference, image));
    GTEST_SKIP() << "wrote " << reference;
  }
  ImageRgba expected;
  std::string error;
  ASSERT_TRUE(ReadImageFile(reference, expected, error)) << error;
  ASSERT_EQ(expected.width, image.width);
  ASSERT_EQ(expected.height, image.height);
  int differing = 0, tubePixels = 0;
  const uint8_t* background = image.At(0, 0);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const uint8_t* got = image.At(x, y);
      const uint8_t* want = expected.At(x, y);
      int worst = 0;
      for (int c = 0; c < 3; ++c) worst = std::max(worst, std::abs(got[c] - want[c]));
      if (worst > 2) ++differing;
      if (std::abs(got[1] - background[1]) > 20) ++tubePixels;
    }
  EXPECT_GT(tubePixels, kWidth * kHeight / 20) << "the tube should fill a good part of the picture";
  // Only a pixel here and there along the outline may fall the other way.
  EXPECT_LE(differing, tubePixels / 500) << differing << " of " << tubePixels << " tube pixels differ";
}

// At half scale the scene is drawn at 180 x 320 and stretched over the window: the same picture,
// softer. The tube covers nearly the same pixels, and the picture is not the full-size one.
TEST_F(TubeLookTest, HalfScaleDrawsTheSamePictureStretchedOverTheWindow) {
  const std::vector<SplinePoint> body = Body(0.8f, true);
  ImageRgba full = Draw(body);
  RenderScale::Set(0.5f);
  ImageRgba half = Draw(body);
  RenderScale::Reset();
  ASSERT_TRUE(WritePngFile((std::filesystem::path(SNAKE_ARTIFACT_DIR) / "tube_look_half.png").string(), half));
  ASSERT_EQ(half.width, kWidth);
  ASSERT_EQ(half.height, kHeight);
  const uint8_t* background = full.At(0, 0);
  auto onTube = [&](const ImageRgba& image, int x, int y) { return std::abs(image.At(x, y)[1] - background[1]) > 20; };
  int both = 0, either = 0, differing = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const bool a = onTube(full, x, y), b = onTube(half, x, y);
      both += a && b;
      either += a || b;
      differing += std::abs(full.At(x, y)[0] - half.At(x, y)[0]) > 8;
    }
  ASSERT_GT(either, 0);
  EXPECT_GT(static_cast<double>(both) / either, 0.9) << both << " of " << either;
  EXPECT_GT(differing, 100);
}

// A long body mostly out of view, as a long snake trails behind the camera: drawing leaves out the
// runs of its tube off screen, and the picture is the one drawn with every run.
TEST_F(TubeLookTest, ALongTubeOutOfViewIsDrawnOnlyWhereSeenAndLooksTheSame) {
  std::vector<SplinePoint> body = Body(0.8f, true);
  for (int i = 0; i < kPoints; ++i) body[static_cast<size_t>(i)].position.y = 3.0f - 0.9f * static_cast<float>(i);
  RenderSystem& render = *scene->GetSystem<RenderSystem>();
  const ImageRgba culled = Draw(body);
  const RenderStats withCulling = RenderSystem::LastStats();
  render.SetCulling(false);
  const ImageRgba whole = Draw(body);
  const RenderStats without = RenderSystem::LastStats();
  render.SetCulling(true);
  EXPECT_GT(withCulling.culledPieces, 0);
  EXPECT_LT(withCulling.triangles * 2, without.triangles) << "most of the tube lies below the view";
  ASSERT_EQ(culled.width, whole.width);
  int differing = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      for (int c = 0; c < 3; ++c) differing += culled.At(x, y)[c] != whole.At(x, y)[c];
  EXPECT_EQ(differing, 0);
}

}  // namespace
}  // namespace snake
