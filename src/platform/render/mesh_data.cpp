/*
 * Builds and measures triangle meshes held in parallel arrays. AddVertex returns the index that
 * AddTriangle takes, and EndSubMesh closes the run of triangles added since the last one. The
 * building methods touch neither the bounds nor the version, so a caller finishes with
 * RecomputeBounds and MarkChanged, or the box and the GPU copy stay behind the contents.
 */
#include "platform/render/mesh_data.h"

#include <algorithm>
#include <cmath>

#include "platform/render/matrix4.h"

namespace snake {

// The faces count as inside; a positive slack widens the box on every side.
bool Bounds::Contains(Vector3 p, float slack) const {
  return p.x >= min.x - slack && p.y >= min.y - slack && p.z >= min.z - slack &&
         p.x <= max.x + slack && p.y <= max.y + slack && p.z <= max.z + slack;
}

void Bounds::Encapsulate(Vector3 p) {
  min = {std::min(min.x, p.x), std::min(min.y, p.y), std::min(min.z, p.z)};
  max = {std::max(max.x, p.x), std::max(max.y, p.y), std::max(max.z, p.z)};
}

Bounds WorldBounds(const Bounds& local, const Matrix4& model) {
  const Vector3 centre = model.TransformPoint(local.Center());
  const Vector3 half = local.Size() * 0.5f;
  Vector3 reach{};
  for (int row = 0; row < 3; ++row) {
    // Absolute values keep turned axes from cancelling out. A quarter turn about z makes row 0 (0,
    // -1, 0), so half sizes (1, 2, 3) reach 2 along world x.
    const float r = std::fabs(model.At(row, 0)) * half.x + std::fabs(model.At(row, 1)) * half.y +
                    std::fabs(model.At(row, 2)) * half.z;
    (row == 0 ? reach.x : row == 1 ? reach.y : reach.z) = r;
  }
  return {centre - reach, centre + reach};
}

SubMesh MeshData::GetSubMesh(int i) const {
  if (submeshes.empty()) return {0, static_cast<uint32_t>(indices.size())};
  // An index out of range gets the nearest sub-mesh rather than failing.
  return submeshes[static_cast<size_t>(std::clamp(i, 0, SubMeshCount() - 1))];
}

// The version stays as it was, so emptying a mesh does not by itself signal a change.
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
  // Starts where the last sub-mesh ended: with 6 indices closed and 18 present, the new one is {6,
  // 12}. With nothing added since, it is empty but still takes a slot.
  uint32_t start = submeshes.empty() ? 0 : submeshes.back().firstIndex + submeshes.back().indexCount;
  submeshes.push_back({start, static_cast<uint32_t>(indices.size()) - start});
}

void MeshData::MarkChanged() {
  static uint64_t counter = 0;
  // The first value handed out is 1, which leaves 0 for meshes never marked.
  version = ++counter;
}

void MeshData::RecomputeBounds() {
  if (positions.empty()) {
    bounds = {};
    return;
  }
  // Starts at a real vertex, because a box starting at zero would always take in the origin.
  bounds = {positions[0], positions[0]};
  for (const Vector3& p : positions) bounds.Encapsulate(p);
}

bool MeshData::FacesAreFlat() const {
  const size_t vertices = positions.size();
  auto normalAt = [&](uint32_t i) { return i < normals.size() ? normals[i] : Vector3::Up(); };
  // Compares exactly, so normals that differ only by rounding count as different.
  auto same = [](Vector3 a, Vector3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; };
  // Leftover indices short of a triangle are skipped, and a mesh without triangles counts as flat.
  for (size_t t = 0; t + 2 < indices.size(); t += 3) {
    const uint32_t a = indices[t], b = indices[t + 1], c = indices[t + 2];
    if (a >= vertices || b >= vertices || c >= vertices) return false;
    const Vector3 n = normalAt(a);
    if (!same(n, normalAt(b)) || !same(n, normalAt(c))) return false;
  }
  return true;
}

// Needs one normal per vertex in `other`, while empty colours mean white and empty uvs zero.
// `other` must be a different mesh, since the loop reads its vertex count while adding. Its
// sub-meshes are not carried over: the new indices belong to whichever sub-mesh is closed next.
void MeshData::Append(const MeshData& other, const Matrix4& transform, Color tint) {
  // Taken before any vertex is added, to shift the incoming indices: after 4 existing vertices,
  // index 0 of `other` becomes 4.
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
