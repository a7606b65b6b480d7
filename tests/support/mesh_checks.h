// Checks of generated meshes, shared by the engine's shape tests and the game's.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/render/mesh_data.h"

namespace snake::testing {

// Triangles, every array as long as the positions, and every index inside them.
inline void ExpectConsistentArrays(const MeshData& m, const std::string& name) {
  EXPECT_GT(m.TriangleCount(), 0) << name;
  EXPECT_EQ(m.normals.size(), m.positions.size()) << name;
  EXPECT_EQ(m.uvs.size(), m.positions.size()) << name;
  for (uint32_t i : m.indices) ASSERT_LT(i, m.positions.size()) << name;
}

// Triangles of a closed solid that face towards the mean of its vertices (the renderer culls by
// winding, so each of them would show the solid's inside). The mean must lie inside the solid.
inline int TrianglesFacingInwards(const MeshData& m) {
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
  return wrong;
}

}  // namespace snake::testing
