// Quad lists drawn by the renderer for real (offscreen, Mesa): a quad shows its texture times its
// colour, an ellipse quad leaves its rectangle's corners, a rounded one its corners with a darker lip, a quad in the world is hidden by the
// scene's solids in front of it (and hides no other quad) while a screen quad lies on top, a
// texture that is freed and made again shows its new pixels, and a quad material whose shader
// cannot be built is logged once, by file, and drawn with the built-in look.
#include <gtest/gtest.h>

#include <epoxy/gl.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <new>

#include "platform/content/content.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/render/camera.h"
#include "platform/render/install.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/quad_list.h"
#include "platform/render/quad_material.h"
#include "platform/render/render_scale.h"
#include "platform/render/render_system.h"
#include "platform/render/texture.h"
#include "platform/render/window.h"

namespace snake {
namespace {

constexpr int kSize = 64;

struct Rgb {
  int r, g, b;
  bool operator==(const Rgb&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Rgb& c) {
  return out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

// A quad over the screen rectangle [x0, x1] x [y0, y1] in clip space, at depth z.
Quad ScreenRect(float x0, float y0, float x1, float y1, float z = 0) {
  Quad q;
  const Vector2 corners[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
  const Vector2 unit[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  for (int i = 0; i < 4; ++i) {
    q.clip[i] = {corners[i].x, corners[i].y, z, 1};
    q.uv[i] = unit[i];
    q.local[i] = unit[i];
  }
  return q;
}

std::shared_ptr<const Texture> Plain(Color c) {
  auto t = std::make_shared<Texture>(2, 2, c);
  t->repeat = false;
  return t;
}

class QuadListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window = Window::Open({kSize, kSize, /*headless=*/true, "quad test"});
    Log::Clear();
  }
  void TearDown() override { window.reset(); }

  void Draw(const QuadList& list) {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    drawCalls = RenderSystem::DrawQuads(list);
    image = window->ReadPixels();
  }
  Rgb At(int x, int y) const {
    const uint8_t* p = image.At(x, y);
    return {p[0], p[1], p[2]};
  }

  std::unique_ptr<Window> window;
  ImageRgba image;
  int drawCalls = 0;
};

TEST_F(QuadListTest, QuadsShowTheirTextureTimesTheirColourInOrder) {
  QuadList list;
  Quad left = ScreenRect(-1, -1, 0, 1);
  left.texture = Plain({1, 0.5f, 0, 1});
  left.color = {1, 1, 1, 1};
  list.Add(left);
  Quad right = ScreenRect(0, -1, 1, 1);
  right.color = {0, 0, 1, 1};  // no texture: the colour alone
  list.Add(right);
  Quad round = ScreenRect(0, 0, 1, 1);  // over the right one's top half, drawn after it
  round.color = {0, 1, 0, 1};
  round.shape = QuadShape::Ellipse;
  list.Add(round);
  Draw(list);
  EXPECT_EQ(drawCalls, 3);
  EXPECT_EQ(At(16, 32), (Rgb{255, 128, 0}));
  EXPECT_EQ(At(48, 16), (Rgb{0, 0, 255}));
  EXPECT_EQ(At(48, 48), (Rgb{0, 255, 0})) << "the ellipse's middle, over the blue";
  EXPECT_EQ(At(63, 63), (Rgb{0, 0, 255})) << "the corner outside the ellipse";
}

TEST_F(QuadListTest, ARoundedQuadLeavesItsCornersAndDarkensItsLip) {
  QuadList list;
  Quad button = ScreenRect(-1, -1, 1, 1);
  button.color = {0.5f, 0.5f, 0.5f, 1};
  button.shape = QuadShape::Rounded;
  button.corner = {0.25f, 0.25f};
  button.lip = 0.25f;
  list.Add(button);
  Draw(list);
  EXPECT_EQ(At(1, 62), (Rgb{0, 0, 0})) << "the top-left corner is rounded off";
  EXPECT_EQ(At(62, 1), (Rgb{0, 0, 0})) << "and the bottom-right one";
  Rgb face = At(32, 48), lip = At(32, 6), edge = At(1, 32);
  EXPECT_GT(face.r, 100) << "the face is drawn";
  EXPECT_GT(edge.r, 100) << "the straight edge between the corners is drawn";
  EXPECT_LT(lip.r, face.r - 25) << "the lip is darker than the face";
  EXPECT_GT(At(32, 60).r, At(32, 20).r) << "the face lightens towards the top";
}

// A square of `half` around (x, y) at depth z in the world, facing the camera, through `viewProjection`.
Quad WorldSquare(const Matrix4& viewProjection, float x, float y, float z, float half, Color color) {
  Quad q = ScreenRect(0, 0, 0, 0);
  const Vector2 offsets[4] = {{-half, -half}, {half, -half}, {half, half}, {-half, half}};
  for (int i = 0; i < 4; ++i)
    q.clip[i] = viewProjection.Transform({x + offsets[i].x, y + offsets[i].y, z, 1});
  q.color = color;
  q.inWorld = true;
  return q;
}

TEST_F(QuadListTest, WorldQuadsAreHiddenBehindTheScenesSolidsAndScreenQuadsAreNot) {
  InstallRender();
  Scene scene;
  SceneObject& eye = scene.CreateObject("Camera");
  Camera& camera = eye.Attach<Camera>();
  camera.clearFlags = CameraClearFlags::SolidColor;
  camera.backgroundColor = Color::Black();
  // A white wall across the left half of the view, 5 units ahead.
  SceneObject& wall = scene.CreateObject("Wall");
  wall.GetTransform().SetPosition({-2, 0, 5});
  wall.GetTransform().SetLocalScale({4, 8, 0.1f});
  MeshRenderer& wallMesh = wall.Attach<MeshRenderer>();
  Material unlit("Unlit white", ShaderKind::Unlit);
  wallMesh.SetSharedMaterial(std::shared_ptr<Material>(&unlit, [](Material*) {}));
  Matrix4 viewProjection = camera.ProjectionMatrix(1) * camera.ViewMatrix();

  QuadList list;
  list.Add(WorldSquare(viewProjection, -0.5f, 0.5f, 8, 0.4f, {1, 0, 0, 1}));   // behind the wall
  list.Add(WorldSquare(viewProjection, -0.5f, -0.5f, 3, 0.2f, {0, 1, 0, 1}));  // in front of it
  list.Add(WorldSquare(viewProjection, 0.5f, 0.5f, 6, 0.1f, {1, 0, 1, 1}));    // beside it, nearer
  list.Add(WorldSquare(viewProjection, 0.5f, 0.5f, 8, 0.4f, {0, 0, 1, 1}));    // and one farther, later
  Quad screen = ScreenRect(-0.6f, -0.1f, -0.4f, 0.1f);  // on the wall
  screen.color = {1, 1, 0, 1};
  list.Add(screen);
  // At half scale the scene is drawn smaller and stretched: its depth must reach the window too.
  for (float scale : {0.5f, 1.0f}) {
    SCOPED_TRACE("render scale " + std::to_string(scale));
    RenderScale::Set(scale);
    scene.GetSystem<RenderSystem>()->Render();
    drawCalls = RenderSystem::DrawQuads(list);
    image = window->ReadPixels();
    RenderScale::Reset();

    auto at = [&](float x, float y, float z) {
      Vector3 p = camera.WorldToScreenPoint({x, y, z}, kSize, kSize);
      return At(static_cast<int>(p.x), static_cast<int>(p.y));
    };
    EXPECT_EQ(at(-0.5f, 0.5f, 8), (Rgb{255, 255, 255})) << "the wall hides the quad behind it";
    EXPECT_EQ(at(-0.5f, -0.5f, 3), (Rgb{0, 255, 0})) << "the quad in front of the wall shows";
    EXPECT_EQ(at(0.6f, 0.4f, 8), (Rgb{0, 0, 255})) << "beside the wall the far quad shows";
    EXPECT_EQ(at(0.5f, 0.5f, 6), (Rgb{0, 0, 255})) << "quads hide no quad: the later one lies over the nearer";
    EXPECT_EQ(At(kSize / 4, kSize / 2), (Rgb{255, 255, 0})) << "the screen quad lies on the wall";
    EXPECT_EQ(drawCalls, 5);
  }
}

TEST_F(QuadListTest, ATextureMadeAgainWhereAFreedOneLivedShowsItsNewPixels) {
  // Each texture is made in the same place once the one before is freed, as the allocator may
  // well do with the interface's texts: the renderer must not take it for the old one.
  alignas(Texture) unsigned char place[sizeof(Texture)];
  QuadList list;
  for (Color c : {Color{1, 0, 0, 1}, Color{0, 1, 0, 1}, Color{0, 0, 1, 1}}) {
    list.Clear();  // frees the last texture: the list held the only reference
    auto* made = new (place) Texture(2, 2, c);
    Quad q = ScreenRect(-1, -1, 1, 1);
    q.texture = std::shared_ptr<const Texture>(made, [](const Texture* t) { t->~Texture(); });
    list.Add(std::move(q));
    Draw(list);
    Rgb expected{static_cast<int>(c.r * 255), static_cast<int>(c.g * 255), static_cast<int>(c.b * 255)};
    EXPECT_EQ(At(32, 32), expected);
  }
  list.Clear();
}

TEST_F(QuadListTest, AMaterialThatCannotBeBuiltIsLoggedOnceAndDrawnBuiltIn) {
  std::filesystem::path dir = std::filesystem::temp_directory_path() / "quad_list_test";
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "broken.frag") << "#version 330 core\nout vec4 fragColor;\nvoid main() { fragColor = oops; }\n";
  std::string root = Content::Root();
  Content::SetRoot(dir.string());
  Log::SetEchoErrors(false);
  QuadMaterial broken("broken.frag"), missing("missing.frag");
  QuadList list;
  Quad q = ScreenRect(-1, -1, 1, 1);
  q.color = {1, 1, 0, 1};
  q.material = &broken;
  list.Add(q);
  q.material = &missing;
  list.Add(q);
  Draw(list);
  Draw(list);
  Log::SetEchoErrors(true);
  Content::SetRoot(root);
  EXPECT_EQ(At(32, 32), (Rgb{255, 255, 0})) << "the built-in look";
  int errors = 0;
  for (const LogEntry& e : Log::Entries()) errors += e.level == LogLevel::Error;
  EXPECT_EQ(errors, 2) << "once per file, not per frame";
  EXPECT_TRUE(Log::Contains((dir / "broken.frag").string() + ": the fragment shader does not compile", LogLevel::Error));
  EXPECT_TRUE(Log::Contains((dir / "missing.frag").string() + ": cannot read the quad material's shader", LogLevel::Error));
}

}  // namespace
}  // namespace snake
