#include "platform/render/mesh_data.h"

#include <algorithm>

#include "platform/render/matrix4.h"

namespace snake {

bool Bounds::Contains(Vector3 p, float slack) const {
  return p.x >= min.x - slack && p.y >= min.y - slack && p.z >= min.z - slack &&
         p.x <= max.x + slack && p.y <= max.y + slack && p.z <= max.z + slack;
}

void Bounds::Encapsulate(Vector3 p) {
  min = {std::min(min.x, p.x), std::min(min.y, p.y), std::min(min.z, p.z)};
  max = {std::max(max.x, p.x), std::max(max.y, p.y), std::max(max.z, p.z)};
}

SubMesh MeshData::GetSubMesh(int i) const {
  if (submeshes.empty()) return {0, static_cast<uint32_t>(indices.size())};
  return submeshes[static_cast<size_t>(std::clamp(i, 0, SubMeshCount() - 1))];
}

void MeshData::Clear() {
  positions.clear();
  normals.clear();
  uvs.clear();
  colors.clear();
  indices.clear();
  submeshes.clear();
  pieces.clear();
  bounds = {};
}

uint32_t MeshData::AddVertex(Vector3 p, Vector3 n, Vector2 uv, Color c) {
  positions.push_back(p);
  normals.push_back(n);
  uvs.push_back(uv);
  colors.push_back(c);
  return static_cast<uint32_t>(positions.size() - 1);
}

void MeshData::AddTriangle(uint32_t a, uint32_t b, uint32_t c) {
  indices.push_back(a);
  indices.push_back(b);
  indices.push_back(c);
}

void MeshData::EndSubMesh() {
  uint32_t start = submeshes.empty() ? 0 : submeshes.back().firstIndex + submeshes.back().indexCount;
  submeshes.push_back({start, static_cast<uint32_t>(indices.size()) - start});
}

void MeshData::MarkChanged() {
  static uint64_t counter = 0;
  version = ++counter;
}

void MeshData::RecomputeBounds() {
  if (positions.empty()) {
    bounds = {};
    return;
  }
  bounds = {positions[0], positions[0]};
  for (const Vector3& p : positions) bounds.Encapsulate(p);
}

void MeshData::Append(const MeshData& other, const Matrix4& transform, Color tint) {
  uint32_t base = static_cast<uint32_t>(positions.size());
  for (int i = 0; i < other.VertexCount(); ++i) {
    size_t k = static_cast<size_t>(i);
    Color c = other.colors.empty() ? Color::White() : other.colors[k];
    AddVertex(transform.TransformPoint(other.positions[k]),
              transform.TransformDirection(other.normals[k]).Normalized(),
              other.uvs.empty() ? Vector2{} : other.uvs[k],
              {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a});
  }
  for (uint32_t index : other.indices) indices.push_back(base + index);
}

}  // namespace snake
