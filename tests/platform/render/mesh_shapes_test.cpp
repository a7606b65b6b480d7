// Generated meshes: every shape the registry knows builds, closed round shapes face outwards (the
// renderer culls by that winding), sizes are full extents, and a shape registered by name is built
// by its builder with the renderer's detail, and which meshes have one normal per triangle (and
// can be lit per vertex).
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "platform/render/mesh_shapes.h"
#include "platform/render/shape_registry.h"
#include "support/mesh_checks.h"

namespace snake {
namespace {

using testing::ExpectConsistentArrays;
using testing::TrianglesFacingInwards;

TEST(MeshShapes, EveryNamedShapeBuildsWithConsistentArrays) {
  for (const std::string& name : ShapeRegistry::Names()) {
    MeshData m;
    ASSERT_TRUE(ShapeRegistry::Make(name, {1, 1, 0.2f}, 0, m)) << name;
    ExpectConsistentArrays(m, name);
  }
  MeshData m;
  EXPECT_FALSE(ShapeRegistry::Make("teapot", {1, 1, 1}, 0, m));
}

TEST(MeshShapes, ClosedShapesFaceAwayFromTheirCentre) {
  // The mean of the vertices lies inside each of these solids (the ramp's slope runs through its
  // bounds' centre, so that would not do).
  for (const char* name : {"box", "sphere", "capsule", "cylinder", "ramp"}) {
    MeshData m;
    ASSERT_TRUE(ShapeRegistry::Make(name, {1, 2, 1}, 0, m));
    EXPECT_EQ(TrianglesFacingInwards(m), 0) << name;
  }
}

TEST(MeshShapes, SizeIsTheFullExtent) {
  struct Case { const char* name; Vector3 size; };
  for (Case c : {Case{"box", {2, 1, 3}}, Case{"sphere", {1, 1, 1}}, Case{"capsule", {0.5f, 2, 0.5f}},
                 Case{"cylinder", {1, 3, 1}}}) {
    MeshData m;
    ASSERT_TRUE(ShapeRegistry::Make(c.name, c.size, 0, m));
    Vector3 s = m.bounds.Size();
    EXPECT_NEAR(s.x, c.size.x, 1e-3f) << c.name;
    EXPECT_NEAR(s.y, c.size.y, 1e-3f) << c.name;
    EXPECT_NEAR(s.z, c.size.z, 1e-3f) << c.name;
  }
}

TEST(MeshShapes, TheGeneralShapesAreTheWholeShapesOfTheSameSize) {
  MeshData named;
  ASSERT_TRUE(ShapeRegistry::Make("sphere", {1, 2, 1}, 8, named));
  MeshData whole = MakeSphere({1, 2, 1}, 8);
  EXPECT_EQ(named.positions, whole.positions);
  EXPECT_EQ(named.indices, whole.indices);
  ASSERT_TRUE(ShapeRegistry::Make("quad", {2, 1, 0}, 0, named));
  whole = MakeQuad({2, 1});
  EXPECT_EQ(named.positions, whole.positions);
  EXPECT_EQ(named.normals, whole.normals);
  EXPECT_EQ(named.indices, whole.indices);
}

TEST(MeshShapes, ARegisteredShapeIsBuiltWithTheDetailAndFinished) {
  auto aroundSeen = std::make_shared<int>(-1);  // the registry outlives this test
  ShapeRegistry::Register("test_pillar", [aroundSeen](MeshData& mesh, Vector3 size, int around) {
    *aroundSeen = around;
    shapes::AddCylinder(mesh, {0, size.y * 0.5f, 0}, size.x * 0.5f, size.y, around);
    mesh.EndSubMesh();
    shapes::AddBox(mesh, {0, size.y, 0}, {size.x, size.x, size.x});
    mesh.EndSubMesh();
  });
  auto names = ShapeRegistry::Names();
  EXPECT_EQ(names.front(), "box") << "the engine's shapes come first";
  EXPECT_NE(std::find(names.begin(), names.end(), "test_pillar"), names.end());

  MeshData m;
  ASSERT_TRUE(ShapeRegistry::Make("test_pillar", {1, 2, 1}, 0, m));
  EXPECT_EQ(*aroundSeen, 16) << "detail 0 is the default tessellation";
  EXPECT_EQ(m.SubMeshCount(), 2);
  EXPECT_NEAR(m.bounds.max.y, 2.5f, 1e-4f) << "bounds are set";
  EXPECT_NE(m.version, 0u) << "a version is set";
  ASSERT_TRUE(ShapeRegistry::Make("test_pillar", {1, 2, 1}, 1, m));
  EXPECT_EQ(*aroundSeen, 3) << "at least three segments round";

  // Registered again: the new builder from then on, the name listed once.
  ShapeRegistry::Register("test_pillar", [](MeshData& mesh, Vector3 size, int) { shapes::AddBox(mesh, {}, size); });
  ASSERT_TRUE(ShapeRegistry::Make("test_pillar", {1, 2, 1}, 0, m));
  EXPECT_EQ(m.TriangleCount(), 12);
  names = ShapeRegistry::Names();
  EXPECT_EQ(std::count(names.begin(), names.end(), "test_pillar"), 1);
}

TEST(MeshShapes, FlatFacesAreThoseWithOneNormalPerTriangle) {
  MeshData missingNormals;  // drawn as facing up
  missingNormals.positions = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
  missingNormals.indices = {0, 1, 2};
  MeshData pastTheVertices = missingNormals;
  pastTheVertices.indices = {0, 1, 3};
  MeshData oneSmoothTriangle = MakeBox({1, 2, 3});
  const uint32_t a = oneSmoothTriangle.AddVertex({0, 0, 0}, {1, 0, 0}, {});
  const uint32_t b = oneSmoothTriangle.AddVertex({0, 0, 0}, {0, 1, 0}, {});
  oneSmoothTriangle.AddTriangle(a, b, a);
  const struct {
    const char* what;
    MeshData mesh;
    bool flat;
  } cases[] = {
      {"a box", MakeBox({1, 2, 3}), true},
      {"a sphere", MakeSphere({1, 1, 1}), false},
      {"a capsule", MakeCapsule(0.5f, 2), false},
      {"a mesh without normals", missingNormals, true},
      {"an index past the vertices", pastTheVertices, false},
      {"a box with one triangle of two normals", oneSmoothTriangle, false},
      {"an empty mesh", MeshData{}, true},
  };
  for (const auto& c : cases) EXPECT_EQ(c.mesh.FacesAreFlat(), c.flat) << c.what;
}

}  // namespace
}  // namespace snake
