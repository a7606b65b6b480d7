// See-through materials drawn offscreen: a colour or alpha written to a shared material shows on
// every renderer that shares it at once; a renderer's own material instance fades that renderer
// alone; and see-through boxes are blended back to front over what stands behind them, whatever
// order they were made in. Colours are compared with a tolerance (the material is lit).
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/scene.h"
#include "platform/render/camera.h"
#include "platform/render/image_file.h"
#include "platform/render/install.h"
#include "platform/render/material.h"
#include "platform/render/material_library.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_system.h"
#include "platform/render/window.h"

namespace snake {
namespace {

constexpr int kWidth = 240;
constexpr int kHeight = 240;

struct Rgb {
  int r, g, b;
};

class TransparencyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallRender();
    window = Window::Open({kWidth, kHeight, /*headless=*/true});
    scene = std::make_unique<Scene>();
    SceneObject& cam = scene->CreateObject("Main Camera");
    cam.GetTransform().SetPosition({0, 0, -6});
    camera = &cam.Attach<Camera>();
    camera->fieldOfView = 50;
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = Color::Black();
    // A white opaque wall behind everything.
    Box("Wall", {0, 0, 4}, {20, 20, 0.5f}, "Default");
  }
  void TearDown() override {
    scene.reset();
    window.reset();
  }

  // The renderer takes its material when it comes into being, so the fields are set before.
  MeshRenderer& Box(const char* name, Vector3 at, Vector3 size, const char* material) {
    SceneObject& o = scene->CreateObject(name);
    o.GetTransform().SetPosition(at);
    auto renderer = std::make_unique<MeshRenderer>();
    renderer->meshSize = size;
    renderer->material = {material};
    MeshRenderer& r = *renderer;
    o.AddComponent(std::move(renderer), true);
    return r;
  }
  static std::shared_ptr<Material> SeeThrough(const char* name, Color c) {
    auto m = std::make_shared<Material>(name, ShaderKind::Transparent);
    m->SetMainColor(c);
    MaterialLibrary::Register(name, m);
    return m;
  }
  Rgb At(const ImageRgba& image, Vector3 world) const {
    Vector3 s = camera->WorldToScreenPoint(world, kWidth, kHeight);
    const uint8_t* p = image.At(static_cast<int>(s.x), static_cast<int>(s.y));
    return {p[0], p[1], p[2]};
  }
  ImageRgba Draw() {
    scene->GetSystem<RenderSystem>()->Render();
    return window->ReadPixels();
  }

  std::unique_ptr<Window> window;
  std::unique_ptr<Scene> scene;
  Camera* camera = nullptr;
};

TEST_F(TransparencyTest, AlphaWrittenToASharedMaterialShowsOnEveryBlockOfTheSetAtOnce) {
  auto set = SeeThrough("test set red", {1, 0, 0, 1});
  for (float x : {-1.2f, 1.2f}) Box("Block", {x, 0, 0}, {1, 1, 1}, "test set red");
  ImageRgba solid = Draw();
  set->SetMainColor({1, 0, 0, 0.45f});
  ImageRgba faded = Draw();
  for (float x : {-1.2f, 1.2f}) {
    Rgb a = At(solid, {x, 0, -0.5f}), b = At(faded, {x, 0, -0.5f});
    EXPECT_GT(a.r, 100);
    EXPECT_LT(a.g, 20) << "solid red hides the wall";
    EXPECT_GT(b.g, a.g + 60) << "the white wall shows through block at x = " << x;
    EXPECT_GT(b.r, b.g) << "still reddish";
  }
}

TEST_F(TransparencyTest, ARenderersOwnInstanceFadesThatRendererAlone) {
  SeeThrough("test set blue", {0, 0, 1, 1});
  MeshRenderer& fading = Box("Fading", {-1.2f, 0, 0}, {1, 1, 1}, "test set blue");
  Box("Other", {1.2f, 0, 0}, {1, 1, 1}, "test set blue");
  Draw();
  std::shared_ptr<Material> own = fading.GetMaterial();
  own->SetMainColor({0, 0, 1, 0.05f});
  ImageRgba image = Draw();
  Rgb gone = At(image, {-1.2f, 0, -0.5f}), kept = At(image, {1.2f, 0, -0.5f});
  EXPECT_GT(gone.r, 150) << "nearly only the wall behind the faded block";
  EXPECT_LT(kept.r, 20) << "the other block keeps the shared, solid blue";
  EXPECT_GT(kept.b, 100);
  EXPECT_EQ(MaterialLibrary::Get("test set blue")->GetMainColor().a, 1);
}

TEST_F(TransparencyTest, SeeThroughBoxesBlendBackToFrontWhateverOrderTheyWereMadeIn) {
  SeeThrough("test near green", {0, 1, 0, 0.5f});
  SeeThrough("test far blue", {0, 0, 1, 0.5f});
  // The near box first, so that drawing in the order made would put the far one on top.
  Box("Near", {0, 0, -1}, {1, 1, 0.2f}, "test near green");
  Box("Far", {0, 0, 1}, {1, 1, 0.2f}, "test far blue");
  Rgb p = At(Draw(), {0, 0, -1.2f});
  // Back to front: green over (blue over white) keeps twice as much green as blue.
  EXPECT_GT(p.g, p.b + 30) << p.r << " " << p.g << " " << p.b;
  EXPECT_GT(p.b, p.r) << "the far box shows through the near one";
}

}  // namespace
}  // namespace snake
