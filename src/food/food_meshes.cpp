#include "food/food_meshes.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/math/functions.h"
#include "platform/render/mesh_shapes.h"
#include "platform/render/shape_registry.h"

namespace snake {

namespace {

void BuildFruit(MeshData& m, Vector3 size, int around) {
  shapes::AddEllipsoid(m, {}, Vector3{size.x, size.y * 0.9f, size.z} * 0.5f, around);
  m.EndSubMesh();
  shapes::AddCylinder(m, {0, size.y * 0.5f, 0}, size.x * 0.06f, size.y * 0.3f, 6);
  m.EndSubMesh();
}

void BuildStar(MeshData& m, Vector3 size, int) {
  shapes::AddPrism(m, shapes::PointedOutline(5, 0.5f, 0.22f, {size.x, size.y}), size.z);
}

// Counter-clockwise: from the lower edge of the root out along the blade's lower edge, round the
// tip and back along the upper edge to the root.
std::vector<Vector2> WingOutline(Vector2 size, int steps) {
  std::vector<Vector2> outline{{0, -size.y * 0.3f}};
  for (int i = 0; i <= steps; ++i) {
    float a = kPi * static_cast<float>(i) / static_cast<float>(steps) - kPi / 2;  // -90..90
    outline.push_back({std::cos(a) * size.x, std::sin(a) * size.y * 0.5f * (0.6f + 0.4f * std::cos(a))});
  }
  outline.push_back({0, size.y * 0.3f});
  return outline;
}

void BuildWing(MeshData& m, Vector3 size, int around) {
  shapes::AddPrism(m, WingOutline({size.x, size.y}, std::max(3, around / 2) * 2), size.z);
}

}  // namespace

void RegisterFoodMeshes() {
  ShapeRegistry::Register("fruit", BuildFruit);
  ShapeRegistry::Register("star", BuildStar);
  ShapeRegistry::Register("wing", BuildWing);
}

}  // namespace snake
