// Draws a small scene offscreen (SDL's offscreen driver, EGL on Mesa) and checks pixels that must
// differ: the tube against the background, the fog darkening the box towards its foot, particles,
// and the overlay at "_Step" 0.5 covering the edge of its rectangle but not the middle. The image
// is kept next to the test binary (render_screenshot.png). Colours are compared with a tolerance.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/core/clock.h"
#include "platform/core/scene.h"
#include "platform/render/camera.h"
#include "platform/render/image_file.h"
#include "platform/render/install.h"
#include "platform/render/material.h"
#include "platform/render/material_library.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/mesh_shapes.h"
#include "platform/render/particle_system.h"
#include "platform/render/property_block.h"
#include "platform/render/render_system.h"
#include "platform/render/window.h"
#include "platform/spline/install.h"
#include "platform/spline/spline.h"
#include "platform/spline/tube_generator.h"

namespace snake {
namespace {

constexpr int kWidth = 360;
constexpr int kHeight = 640;
const Color kBackground{0.10f, 0.12f, 0.16f, 1};
constexpr float kOverlayBottom = kHeight * 0.8f;
constexpr float kOverlayMiddle = kHeight * 0.9f;

struct Rgb {
  int r, g, b;
};

Rgb PixelAt(const ImageRgba& image, Vector3 screen) {
  int x = static_cast<int>(screen.x), y = static_cast<int>(screen.y);
  const uint8_t* p = image.At(std::clamp(x, 0, image.width - 1), std::clamp(y, 0, image.height - 1));
  return {p[0], p[1], p[2]};
}

int Difference(Rgb a, Rgb b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }
int Brightness(Rgb a) { return a.r + a.g + a.b; }
Rgb ToRgb(Color c) {
  return {static_cast<int>(c.r * 255 + 0.5f), static_cast<int>(c.g * 255 + 0.5f), static_cast<int>(c.b * 255 + 0.5f)};
}

class ScreenshotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallSpline();
    window = Window::Open({kWidth, kHeight, /*headless=*/true});
    scene = std::make_unique<Scene>();
    BuildScene();
  }
  void TearDown() override {
    scene.reset();
    window.reset();
  }

  void BuildScene() {
    SceneObject& rig = scene->CreateObject("Camera rig");
    rig.GetTransform().SetPosition({0, 1, -7});
    SceneObject& camObject = scene->CreateObject("Main Camera", &rig.GetTransform());
    camera = &camObject.Attach<Camera>();
    camera->fieldOfView = 50;
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = kBackground;

    auto fog = std::make_shared<Material>("Fogged rock");
    fog->SetMainColor({1, 0.75f, 0.3f, 1});
    fog->SetColor("_FogColor", {0.05f, 0.02f, 0.10f, 1});
    fog->SetFloat("_FogRelativeWorldOrLocal", 1);
    fog->SetFloat("_FogMin", -1.5f);
    fog->SetFloat("_FogMax", 2.5f);
    fog->SetFloat("_FogFalloff", 1);
    MaterialLibrary::Register("Fogged rock", fog);
    SceneObject& box = scene->CreateObject("Box");
    box.GetTransform().SetPosition({-1.2f, 0.5f, 0});
    auto& boxRenderer = *new MeshRenderer();
    boxRenderer.meshSize = {1, 4, 1};
    boxRenderer.material.name = "Fogged rock";
    box.AddComponent(std::unique_ptr<Component>(&boxRenderer), true);

    SceneObject& tube = scene->CreateObject("Tube");
    spline = &tube.Attach<Spline>();
    TubeGenerator& generator = tube.Attach<TubeGenerator>();
    generator.radius = 0.3f;
    std::vector<SplinePoint> points;
    const Vector3 at[] = {{0, -1.5f, 0}, {0.6f, -0.5f, 0}, {1.6f, 0, 0}, {1.2f, 1.2f, 0}, {0.4f, 2.0f, 0}};
    const float sizes[] = {0.3f, 1.0f, 1.6f, 1.0f, 0.4f};
    const Color colors[] = {{1, 0.2f, 0.2f, 1}, {1, 1, 1, 1}, {0.2f, 0.9f, 0.3f, 1}, {1, 1, 1, 1}, {0.2f, 0.4f, 1, 1}};
    for (int i = 0; i < 5; ++i) {
      SplinePoint p(at[i], sizes[i]);
      p.color = colors[i];
      p.normal = {0, 0, 1};
      points.push_back(p);
    }
    spline->SetPoints(points);

    SceneObject& sparks = scene->CreateObject("Sparks");
    sparks.GetTransform().SetPosition({-0.2f, 2.2f, -1});
    particles = &sparks.Attach<ParticleSystem>();
    particles->startColor = {1, 1, 0.2f, 1};
    particles->startSize = 0.25f;
    particles->Emit(20);
    particles->Simulate(0.1f);

    overlay = std::make_shared<Material>("Reveal", ShaderKind::Overlay);
    overlay->SetMainColor({0.1f, 0.3f, 1.0f, 1});
  }

  ImageRgba Draw(float step) {
    scene->GetSystem<RenderSystem>()->Render();
    PropertyBlock block;
    block.SetFloat("_Step", step);
    // The overlay covers the upper fifth of the screen.
    RenderSystem::DrawScreenQuad(*overlay, 0, kOverlayBottom, kWidth, kHeight - kOverlayBottom, &block);
    return window->ReadPixels();
  }

  std::unique_ptr<Window> window;
  std::unique_ptr<Scene> scene;
  Camera* camera = nullptr;
  Spline* spline = nullptr;
  ParticleSystem* particles = nullptr;
  std::shared_ptr<Material> overlay;
};

TEST_F(ScreenshotTest, FoggedBoxTubeParticlesAndHalfOpenOverlay) {
  ImageRgba image = Draw(0.5f);
  std::filesystem::path png = std::filesystem::path(SNAKE_ARTIFACT_DIR) / "render_screenshot.png";
  ASSERT_TRUE(WritePngFile(png.string(), image)) << png;

  Rgb background = ToRgb(kBackground);
  auto screen = [&](Vector3 world) { return camera->WorldToScreenPoint(world, kWidth, kHeight); };

  // Background where nothing is.
  EXPECT_LT(Difference(PixelAt(image, {kWidth - 5.0f, kHeight * 0.7f, 0}), background), 12);

  // The tube at its fat green middle point stands out from the background and is greenish.
  Rgb tube = PixelAt(image, screen({1.6f, 0, -0.1f}));
  EXPECT_GT(Difference(tube, background), 80);
  EXPECT_GT(tube.g, tube.r);

  // The fog darkens the box towards its foot: the top is lit orange, the foot much darker.
  Rgb top = PixelAt(image, screen({-1.2f, 2.3f, -0.5f}));
  Rgb foot = PixelAt(image, screen({-1.2f, -0.9f, -0.5f}));
  EXPECT_GT(top.r, 120);
  EXPECT_GT(Brightness(top), Brightness(foot) + 150);

  // Particles: something yellowish near the emitter.
  Vector3 sparks = screen({-0.2f, 2.2f, -1});
  bool sawSpark = false;
  for (int dy = -30; dy <= 30 && !sawSpark; dy += 2)
    for (int dx = -30; dx <= 30 && !sawSpark; dx += 2) {
      Rgb p = PixelAt(image, {sparks.x + dx, sparks.y + dy, 0});
      sawSpark = p.r > 120 && p.g > 120 && p.b < 90;
    }
  EXPECT_TRUE(sawSpark);

  // Overlay at 0.5: its rim is covered in blue, its middle shows the scene behind.
  Rgb rim = PixelAt(image, {3, kHeight - 3.0f, 0});
  Rgb middle = PixelAt(image, {kWidth * 0.5f, kOverlayMiddle, 0});
  EXPECT_GT(rim.b, 200);
  EXPECT_LT(rim.r, 60);
  EXPECT_LT(Difference(middle, background), 30);
}

TEST_F(ScreenshotTest, OverlayFullyShownAtZeroAndGoneAtOne) {
  Rgb middleShown{}, middleGone{};
  {
    ImageRgba image = Draw(0);
    middleShown = PixelAt(image, {kWidth * 0.5f, kOverlayMiddle, 0});
  }
  {
    ImageRgba image = Draw(1);
    middleGone = PixelAt(image, {kWidth * 0.5f, kOverlayMiddle, 0});
    Rgb rim = PixelAt(image, {3, kHeight - 3.0f, 0});
    EXPECT_LT(Difference(rim, ToRgb(kBackground)), 12);
  }
  EXPECT_GT(middleShown.b, 200);
  EXPECT_LT(Difference(middleGone, ToRgb(kBackground)), 12);
}

TEST_F(ScreenshotTest, SameMeshAndMaterialDrawInOneCall) {
  for (int i = 0; i < 50; ++i) {
    SceneObject& o = scene->CreateObject("Crate");
    o.GetTransform().SetPosition({static_cast<float>(i % 10) * 0.3f - 1.5f, -2.0f, 2.0f + static_cast<float>(i / 10)});
    auto& r = o.Attach<MeshRenderer>();
    PropertyBlock block;
    block.SetColor("_Color", {static_cast<float>(i) / 50.0f, 0.5f, 0.5f, 1});
    r.SetPropertyBlock(block);  // per-instance colours keep the batch
  }
  Draw(1);
  // Crates one batch; box, tube and particles one each; the overlay one more.
  EXPECT_EQ(RenderSystem::LastStats().batches, 4);
}

TEST_F(ScreenshotTest, AStaticRendererWithABlockLeavesTheMergedMeshAndComesBackWithout) {
  SceneObject& o = scene->CreateObject("Wall");
  o.GetTransform().SetPosition({1.5f, -2.0f, 2.0f});
  auto& wall = o.Attach<MeshRenderer>();
  wall.isStatic = true;
  Draw(1);
  const int merged = RenderSystem::LastStats().batches;
  PropertyBlock block;
  block.SetFloat("_FogMin", -1);
  wall.SetPropertyBlock(block);
  Draw(1);
  EXPECT_EQ(RenderSystem::LastStats().batches, merged) << "drawn once, on its own instead of merged";
  block.Clear();
  wall.SetPropertyBlock(block);
  Draw(1);
  EXPECT_EQ(RenderSystem::LastStats().batches, merged);
}

TEST_F(ScreenshotTest, WhatLiesWhollyOffScreenIsLeftOutOfTheDrawing) {
  Draw(1);
  const RenderStats before = RenderSystem::LastStats();
  // A crate behind the camera and one far to its left, and a static wall far to its right.
  const Vector3 offScreen[] = {{0, 1, -20}, {-60, 1, 5}, {60, 1, 5}};
  for (int i = 0; i < 3; ++i) {
    SceneObject& o = scene->CreateObject("Out of view");
    o.GetTransform().SetPosition(offScreen[i]);
    auto& r = *new MeshRenderer();
    r.isStatic = i == 2;  // merged with the static pieces, as the level's course is
    o.AddComponent(std::unique_ptr<Component>(&r), true);
  }
  const ImageRgba picture = Draw(1);
  const RenderStats after = RenderSystem::LastStats();
  EXPECT_EQ(after.culled, before.culled + 3);
  EXPECT_EQ(after.batches, before.batches) << "no draw for any of them";
  EXPECT_EQ(after.triangles, before.triangles);
  // What is on screen still shows: the fogged box's top is lit orange.
  EXPECT_GT(PixelAt(picture, camera->WorldToScreenPoint({-1.2f, 2.3f, -0.5f}, kWidth, kHeight)).r, 120);
}

// The box's faces are flat, so it is lit at its vertices; with one extra triangle of two normals
// (of no area, so nothing more is drawn) it is lit per pixel. Both give the same picture.
TEST_F(ScreenshotTest, AFlatFacedMeshLitPerVertexLooksAsLitPerPixel) {
  auto* box = scene->Find("Box")->GetComponent<MeshRenderer>();
  ASSERT_TRUE(box->Mesh()->FacesAreFlat());
  const ImageRgba perVertex = Draw(1);
  auto smooth = std::make_shared<MeshData>(*box->Mesh());
  const uint32_t a = smooth->AddVertex({0, 0, 0}, {1, 0, 0}, {});
  const uint32_t b = smooth->AddVertex({0, 0, 0}, {0, 1, 0}, {});
  smooth->AddTriangle(a, b, a);
  smooth->MarkChanged();
  ASSERT_FALSE(smooth->FacesAreFlat());
  box->SetMesh(smooth);
  const ImageRgba perPixel = Draw(1);

  auto screen = [&](Vector3 world) { return camera->WorldToScreenPoint(world, kWidth, kHeight); };
  EXPECT_GT(Brightness(PixelAt(perVertex, screen({-1.2f, 2.3f, -0.5f}))),
            Brightness(PixelAt(perVertex, screen({-1.2f, -0.9f, -0.5f}))) + 150)
      << "the box is lit and fogged";
  int differing = 0, worst = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const Vector3 at{static_cast<float>(x), static_cast<float>(y), 0};
      const Rgb v = PixelAt(perVertex, at), p = PixelAt(perPixel, at);
      const int d = std::max({std::abs(v.r - p.r), std::abs(v.g - p.g), std::abs(v.b - p.b)});
      worst = std::max(worst, d);
      differing += d > 1 ? 1 : 0;
    }
  EXPECT_EQ(differing, 0) << "pixels more than one level apart; the worst is " << worst << " apart";
}

}  // namespace
}  // namespace snake
