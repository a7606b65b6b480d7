/*
 * Assembles the head from scaled spheres in one mesh. Each EndSubMesh closes the spheres added
 * since the last one, so the order of the calls decides which material slot each part gets.
 */
#include "snake/head_model.h"

#include "platform/math/quaternion.h"
#include "platform/render/matrix4.h"
#include "platform/render/mesh_shapes.h"

namespace snake {
namespace {

void AddSphere(MeshData& out, Vector3 centre, Vector3 size) {
  out.Append(MakeSphere({1, 1, 1}, 16), Matrix4::TRS(centre, Quaternion::Identity(), size), Color::White());
}

}  // namespace

std::shared_ptr<const MeshData> MakeHeadModelMesh(float length) {
  const float s = length;
  auto mesh = std::make_shared<MeshData>();
  MeshData& m = *mesh;
  // Positions and sizes are fractions of the length: for length 2 the eyes sit at z = -0.4 and
  // 0.4.
  for (float side : {-1.0f, 1.0f}) AddSphere(m, Vector3{0.12f, 0.2f, 0.2f * side} * s, Vector3{0.2f, 0.2f, 0.2f} * s);
  m.EndSubMesh();
  AddSphere(m, Vector3{0, 0.04f, 0} * s, Vector3{0.8f, 0.62f, 0.66f} * s);
  m.EndSubMesh();
  AddSphere(m, Vector3{0.26f, -0.06f, 0} * s, Vector3{0.5f, 0.34f, 0.5f} * s);
  m.EndSubMesh();
  m.RecomputeBounds();
  m.MarkChanged();
  return mesh;
}

}  // namespace snake
