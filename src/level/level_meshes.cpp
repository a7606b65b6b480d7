/*
 * Builds the level's blade and flag shapes and registers their builder functions by name.
 */
#include "level/level_meshes.h"

#include <algorithm>

#include "platform/render/mesh_shapes.h"
#include "platform/render/shape_registry.h"

namespace snake {

namespace {

void BuildBlade(MeshData& m, Vector3 size, int around) {
  // Halves the detail but keeps at least 6 points: 32 gives 16, while 8 gives 6.
  shapes::AddPrism(m, shapes::PointedOutline(std::max(6, around / 2), 0.5f, 0.4f, {size.x, size.y}), size.z);
}

void BuildFlag(MeshData& m, Vector3 size, int) {
  shapes::AddCylinder(m, {0, size.y * 0.5f, 0}, size.x * 0.04f, size.y, 8);
  // Closes the pole's sub-mesh before the cloth is added; swapping the parts would swap their
  // material slots.
  m.EndSubMesh();
  shapes::AddBox(m, {size.x * 0.5f, size.y * 0.8f, 0}, {size.x, size.y * 0.35f, size.z});
  m.EndSubMesh();
}

}  // namespace

void RegisterLevelMeshes() {
  ShapeRegistry::Register("blade", BuildBlade);
  ShapeRegistry::Register("flag", BuildFlag);
}

}  // namespace snake
