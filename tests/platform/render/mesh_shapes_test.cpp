// Generated meshes: every named shape builds, closed round shapes face outwards (the renderer culls
// by that winding), and sizes are full extents.
#include <gtest/gtest.h>

#include "platform/render/mesh_shapes.h"

namespace snake {
namespace {

TEST(MeshShapes, EveryNamedShapeBuildsWithConsistentArrays) {
  for (const std::string& name : ShapeNames()) {
    MeshData m;
    ASSERT_TRUE(MakeShape(name, {1, 1, 0.2f}, 0, m)) << name;
    EXPECT_GT(m.TriangleCount(), 0) << name;
    EXPECT_EQ(m.normals.size(), m.positions.size()) << name;
    EXPECT_EQ(m.uvs.size(), m.positions.size()) << name;
    for (uint32_t i : m.indices) ASSERT_LT(i, m.positions.size()) << name;
  }
  MeshData m;
  EXPECT_FALSE(MakeShape("teapot", {1, 1, 1}, 0, m));
}

TEST(MeshShapes, ClosedShapesFaceAwayFromTheirCentre) {
  for (const char* name : {"box", "sphere", "capsule", "cylinder", "star", "blade", "ramp"}) {
    MeshData m;
    ASSERT_TRUE(MakeShape(name, {1, 2, 1}, 0, m));
    // The mean of the vertices lies inside each of these solids (the ramp's slope runs through
    // its bounds' centre, so that would not do).
    Vector3 centre{};
    for (Vector3 p : m.positions) centre += p;
    centre = centre / static_cast<float>(m.positions.size());
    int wrong = 0;
    for (size_t i = 0; i < m.indices.size(); i += 3) {
      Vector3 a = m.positions[m.indices[i]], b = m.positions[m.indices[i + 1]], c = m.positions[m.indices[i + 2]];
      Vector3 n = Cross(b - a, c - a);
      if (n.SqrLength() < 1e-12f) continue;  // a pole's sliver
      if (Dot(n, (a + b + c) / 3 - centre) <= 0) ++wrong;
    }
    EXPECT_EQ(wrong, 0) << name;
  }
}

TEST(MeshShapes, SizeIsTheFullExtent) {
  struct Case { const char* name; Vector3 size; };
  for (Case c : {Case{"box", {2, 1, 3}}, Case{"sphere", {1, 1, 1}}, Case{"capsule", {0.5f, 2, 0.5f}},
                 Case{"cylinder", {1, 3, 1}}}) {
    MeshData m;
    ASSERT_TRUE(MakeShape(c.name, c.size, 0, m));
    Vector3 s = m.bounds.Size();
    EXPECT_NEAR(s.x, c.size.x, 1e-3f) << c.name;
    EXPECT_NEAR(s.y, c.size.y, 1e-3f) << c.name;
    EXPECT_NEAR(s.z, c.size.z, 1e-3f) << c.name;
  }
}

TEST(MeshShapes, FruitAndFlagHaveTwoMaterialSlots) {
  for (const char* name : {"fruit", "flag"}) {
    MeshData m;
    ASSERT_TRUE(MakeShape(name, {1, 1, 0.1f}, 0, m));
    EXPECT_EQ(m.SubMeshCount(), 2) << name;
  }
}

}  // namespace
}  // namespace snake
