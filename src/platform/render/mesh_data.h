// Geometry on the CPU side: positions, normals, texture coordinates and vertex colours, triangles,
// and sub-meshes (one per material slot). Front faces wind so that Cross(b - a, c - a) points out of
// the surface. The version grows whenever the contents change, so the GPU copy knows to re-upload.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/math/vector.h"

namespace snake {

struct Bounds {
  Vector3 min{};
  Vector3 max{};
  Vector3 Center() const { return (min + max) * 0.5f; }
  Vector3 Size() const { return max - min; }
  bool Contains(Vector3 p, float slack = 0) const;
  void Encapsulate(Vector3 p);
};

// The world-aligned box around `local` placed by `model`: its centre placed, and each world axis
// reached by the box's half sizes along the model's turned and scaled axes.
Bounds WorldBounds(const Bounds& local, const struct Matrix4& model);

struct SubMesh {
  uint32_t firstIndex = 0;
  uint32_t indexCount = 0;
  bool operator==(const SubMesh& o) const { return firstIndex == o.firstIndex && indexCount == o.indexCount; }
};

// A run of the index list with bounds of its own. A long mesh of one sub-mesh (the snake's tube)
// lists its runs in order, so that drawing can leave out the runs that lie wholly off screen.
struct IndexPiece {
  SubMesh range;
  Bounds bounds;
};

struct MeshData {
  std::vector<Vector3> positions;
  std::vector<Vector3> normals;
  std::vector<Vector2> uvs;
  std::vector<Color> colors;
  std::vector<uint32_t> indices;
  std::vector<SubMesh> submeshes;  // empty means one sub-mesh over all indices
  std::vector<IndexPiece> pieces;  // optional, with one sub-mesh only: its runs, in order
  Bounds bounds;
  uint64_t version = 0;

  int VertexCount() const { return static_cast<int>(positions.size()); }
  int TriangleCount() const { return static_cast<int>(indices.size() / 3); }
  int SubMeshCount() const { return submeshes.empty() ? 1 : static_cast<int>(submeshes.size()); }
  SubMesh GetSubMesh(int i) const;

  // Empties every array but keeps its capacity.
  void Clear();
  uint32_t AddVertex(Vector3 p, Vector3 n, Vector2 uv, Color c = Color::White());
  void AddTriangle(uint32_t a, uint32_t b, uint32_t c);
  // Closes the current sub-mesh at the present index count.
  void EndSubMesh();
  void RecomputeBounds();
  // Versions come from one process-wide counter, so two meshes never share one.
  void MarkChanged();
  // Appends another mesh's vertices transformed by a position/rotation/scale (used for merging).
  void Append(const MeshData& other, const struct Matrix4& transform, Color tint);
  // True when the three corners of every triangle share one normal (boxes, ramps, stairs): the
  // light is then the same all over each triangle, and can be worked out at its corners alone.
  // A missing normal counts as up, as it is drawn; an index past the vertices makes it false.
  bool FacesAreFlat() const;
};

}  // namespace snake
