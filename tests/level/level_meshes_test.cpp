// The level area's meshes, as the level install registers them: each builds with consistent
// arrays, the blade is a closed solid facing outwards, and the flag has a slot for its cloth.
#include <gtest/gtest.h>

#include "level/install_level.h"
#include "platform/render/shape_registry.h"
#include "support/mesh_checks.h"

namespace snake {
namespace {

using testing::ExpectConsistentArrays;
using testing::TrianglesFacingInwards;

MeshData Make(const char* name, Vector3 size) {
  InstallLevel();
  MeshData m;
  EXPECT_TRUE(ShapeRegistry::Make(name, size, 0, m)) << name;
  return m;
}

TEST(LevelMeshesTest, EveryLevelMeshBuildsWithConsistentArrays) {
  for (const char* name : {"blade", "flag"}) ExpectConsistentArrays(Make(name, {1, 1, 0.2f}), name);
}

TEST(LevelMeshesTest, TheBladeFacesAwayFromItsCentre) {
  EXPECT_EQ(TrianglesFacingInwards(Make("blade", {1, 2, 1})), 0);
}

TEST(LevelMeshesTest, TheFlagHasTwoMaterialSlots) {
  EXPECT_EQ(Make("flag", {1, 1, 0.1f}).SubMeshCount(), 2);
}

}  // namespace
}  // namespace snake
