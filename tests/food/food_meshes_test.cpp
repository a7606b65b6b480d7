// The food area's meshes, as the food install registers them: each builds with consistent arrays,
// the star is a closed solid facing outwards, the fruit has a material slot for its stem, and the
// wing reaches out along +x from its root at the origin.
#include <gtest/gtest.h>

#include "food/install_food.h"
#include "platform/render/shape_registry.h"
#include "support/mesh_checks.h"

namespace snake {
namespace {

using testing::ExpectConsistentArrays;
using testing::TrianglesFacingInwards;

class FoodMeshesTest : public ::testing::Test {
 protected:
  void SetUp() override { InstallFood(); }
  static MeshData Make(const char* name, Vector3 size) {
    MeshData m;
    EXPECT_TRUE(ShapeRegistry::Make(name, size, 0, m)) << name;
    return m;
  }
};

TEST_F(FoodMeshesTest, EveryFoodMeshBuildsWithConsistentArrays) {
  for (const char* name : {"fruit", "star", "wing"}) ExpectConsistentArrays(Make(name, {1, 1, 0.2f}), name);
}

TEST_F(FoodMeshesTest, TheStarFacesAwayFromItsCentre) {
  EXPECT_EQ(TrianglesFacingInwards(Make("star", {1, 2, 1})), 0);
}

TEST_F(FoodMeshesTest, TheFruitHasTwoMaterialSlots) {
  EXPECT_EQ(Make("fruit", {1, 1, 0.1f}).SubMeshCount(), 2);
}

TEST_F(FoodMeshesTest, TheWingReachesOutAlongXFromTheOrigin) {
  MeshData m = Make("wing", {2, 0.5f, 0.1f});
  EXPECT_NEAR(m.bounds.min.x, 0, 1e-4f);
  EXPECT_NEAR(m.bounds.max.x, 2, 1e-4f);
  EXPECT_LE(m.bounds.max.y, 0.25f + 1e-4f);
  EXPECT_NEAR(m.bounds.Size().z, 0.1f, 1e-4f);
}

}  // namespace
}  // namespace snake
