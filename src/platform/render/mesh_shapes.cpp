/*
 * Appends the vertices and triangles of basic solids to a MeshData. The Add functions leave what
 * is already in the mesh alone and number their triangles from the vertices they add, so several
 * parts can be combined in one mesh. The Make functions start from an empty mesh, add a single
 * part around the origin and call Finish, without which the bounds would not cover the new
 * vertices.
 */
#include "platform/render/mesh_shapes.h"

#include <algorithm>
#include <cmath>

#include "platform/math/functions.h"

namespace snake {

namespace {

// A rectangle of half-extents u and v around c, facing Cross(u, v).
void AddFace(MeshData& m, Vector3 c, Vector3 u, Vector3 v) {
  // Each face has four vertices of its own, because a corner shared with a neighbouring face could
  // carry only one normal and the edge would be shaded round.
  Vector3 n = Cross(u, v).Normalized();
  uint32_t a = m.AddVertex(c - u - v, n, {0, 0});
  uint32_t b = m.AddVertex(c + u - v, n, {1, 0});
  uint32_t d = m.AddVertex(c + u + v, n, {1, 1});
  uint32_t e = m.AddVertex(c - u + v, n, {0, 1});
  m.AddTriangle(a, b, d);
  m.AddTriangle(a, d, e);
}

// Quads between rings of `around` + 1 vertices starting at `first`, ring r above ring r - 1.
void AddRingStrip(MeshData& m, uint32_t first, int rings, int around) {
  // A ring's last vertex repeats the position of its first, since the seam needs texture
  // coordinate 0 on one side and 1 on the other.
  uint32_t stride = static_cast<uint32_t>(around + 1);
  for (int r = 0; r + 1 < rings; ++r)
    for (int j = 0; j < around; ++j) {
      // With first 0 and 4 segments the stride is 5, so r = 0, j = 1 gives a = 1, b = 2, d = 6, c
      // = 7. The triangles 1 7 2 and 1 6 7 face away from the axis.
      uint32_t a = first + static_cast<uint32_t>(r) * stride + static_cast<uint32_t>(j);
      uint32_t b = a + 1, d = a + stride, c = d + 1;
      m.AddTriangle(a, c, b);
      m.AddTriangle(a, d, c);
    }
}

// A sphere-like surface: latitude from the bottom pole to the top one; the lower half shifted by
// -stretch and the upper half by +stretch along y (a capsule when stretch > 0).
void AddRoundBody(MeshData& m, Vector3 center, Vector3 radii, float stretch, int around, int halfRings) {
  uint32_t first = static_cast<uint32_t>(m.VertexCount());
  int rings = 0;
  for (int half = 0; half < 2; ++half)
    for (int i = 0; i <= halfRings; ++i) {
      // Both halves include the equator: with halfRings 4, the first runs from -90 to 0 degrees
      // and the second from 0 to 90, ten rings in all. The two equator rings coincide when stretch
      // is 0 and otherwise span the straight side of the capsule.
      float lat = (static_cast<float>(half * halfRings + i) / static_cast<float>(2 * halfRings) - 0.5f) * kPi;
      float shift = half == 0 ? -stretch : stretch;
      for (int j = 0; j <= around; ++j) {
        float lon = 2 * kPi * static_cast<float>(j) / static_cast<float>(around);
        Vector3 unit{std::cos(lon) * std::cos(lat), std::sin(lat), std::sin(lon) * std::cos(lat)};
        Vector3 p = center + Scale(unit, radii) + Vector3{0, shift, 0};
        // Dividing by the radii, not multiplying, keeps the normal perpendicular to a flattened
        // surface. It needs radii other than zero.
        Vector3 n = Vector3{unit.x / radii.x, unit.y / radii.y, unit.z / radii.z}.Normalized();
        m.AddVertex(p, n, {static_cast<float>(j) / static_cast<float>(around), lat / kPi + 0.5f});
      }
      ++rings;
    }
  AddRingStrip(m, first, rings, around);
}

}  // namespace

namespace shapes {

// Negative values take the default 16 too, while 1 and 2 are raised to 3, the fewest segments that
// enclose a volume.
int Around(int detail) { return detail > 0 ? std::max(3, detail) : 16; }

void AddBox(MeshData& m, Vector3 center, Vector3 size) {
  Vector3 h = size * 0.5f;
  Vector3 x{h.x, 0, 0}, y{0, h.y, 0}, z{0, 0, h.z};
  // The order of the two half axes sets the facing: Cross(y, z) points along +x, and swapping them
  // gives -x.
  AddFace(m, center + x, y, z);
  AddFace(m, center - x, z, y);
  AddFace(m, center + y, z, x);
  AddFace(m, center - y, x, z);
  AddFace(m, center + z, x, y);
  AddFace(m, center - z, y, x);  // towards the camera
}

void AddQuad(MeshData& m, Vector3 center, Vector2 size) {
  // Remembering where the quad starts keeps the turn below from flipping parts already in the
  // mesh.
  size_t firstIndex = m.indices.size(), firstVertex = m.positions.size();
  AddFace(m, center, {size.x * 0.5f, 0, 0}, {0, size.y * 0.5f, 0});
  // AddFace faces Cross(x, y) = +z; turn it round to face the camera at -z.
  for (size_t i = firstIndex; i < m.indices.size(); i += 3) std::swap(m.indices[i + 1], m.indices[i + 2]);
  // Swapping indices turns only the winding, so the normals have to be turned separately.
  for (size_t i = firstVertex; i < m.normals.size(); ++i) m.normals[i] = {0, 0, -1};
}

void AddEllipsoid(MeshData& m, Vector3 center, Vector3 radii, int around) {
  // A half covers a quarter turn, so a quarter of the segments keeps the steps even: 16 around
  // gives 4 rings per half, 22.5 degrees either way.
  AddRoundBody(m, center, radii, 0, around, std::max(2, around / 4));
}

void AddCapsule(MeshData& m, Vector3 center, float radius, float height, int around) {
  // Radius 0.5 and height 2 give a stretch of 0.5, which puts the top at 0.5 + 0.5 = 1, half the
  // height.
  float stretch = std::max(0.0f, height * 0.5f - radius);
  AddRoundBody(m, center, {radius, radius, radius}, stretch, around, std::max(2, around / 4));
}

void AddCylinder(MeshData& m, Vector3 center, float radius, float height, int around) {
  uint32_t first = static_cast<uint32_t>(m.VertexCount());
  for (int r = 0; r < 2; ++r)
    for (int j = 0; j <= around; ++j) {
      float lon = 2 * kPi * static_cast<float>(j) / static_cast<float>(around);
      Vector3 n{std::cos(lon), 0, std::sin(lon)};
      m.AddVertex(center + n * radius + Vector3{0, (r - 0.5f) * height, 0}, n,
                  {static_cast<float>(j) / static_cast<float>(around), static_cast<float>(r)});
    }
  AddRingStrip(m, first, 2, around);
  for (int cap = 0; cap < 2; ++cap) {
    float y = (cap - 0.5f) * height;
    Vector3 n{0, cap == 0 ? -1.0f : 1.0f, 0};
    // The caps can't reuse the side's rim vertices, whose normals point outwards and not along y.
    uint32_t c = m.AddVertex(center + Vector3{0, y, 0}, n, {0.5f, 0.5f});
    for (int j = 0; j <= around; ++j) {
      float lon = 2 * kPi * static_cast<float>(j) / static_cast<float>(around);
      m.AddVertex(center + Vector3{std::cos(lon) * radius, y, std::sin(lon) * radius}, n,
                  {0.5f + 0.5f * std::cos(lon), 0.5f + 0.5f * std::sin(lon)});
    }
    for (uint32_t j = 0; j < static_cast<uint32_t>(around); ++j) {
      // Seen from above, the rim runs the same way for both caps, so the two need opposite
      // windings to face down and up.
      if (cap == 0) m.AddTriangle(c, c + 1 + j, c + 2 + j);
      else m.AddTriangle(c, c + 2 + j, c + 1 + j);
    }
  }
}

void AddPrism(MeshData& m, const std::vector<Vector2>& outline, float depth) {
  Vector2 centroid{};
  for (Vector2 p : outline) centroid += p;
  // This is the mean of the corners, not the centre of the area; an empty outline would divide by
  // zero.
  centroid = centroid / static_cast<float>(outline.size());
  float h = depth * 0.5f;
  size_t n = outline.size();
  for (int side = 0; side < 2; ++side) {
    float z = side == 0 ? -h : h;
    Vector3 normal{0, 0, side == 0 ? -1.0f : 1.0f};
    uint32_t c = m.AddVertex({centroid.x, centroid.y, z}, normal, {0.5f, 0.5f});
    for (Vector2 p : outline) m.AddVertex({p.x, p.y, z}, normal, {p.x + 0.5f, p.y + 0.5f});
    for (uint32_t i = 0; i < n; ++i) {
      // The remainder closes the fan: with 4 corners, i = 3 joins c + 4 back to c + 1.
      uint32_t a = c + 1 + i, b = c + 1 + static_cast<uint32_t>((i + 1) % n);
      if (side == 0) m.AddTriangle(c, b, a);
      else m.AddTriangle(c, a, b);
    }
  }
  for (size_t i = 0; i < n; ++i) {
    Vector2 p = outline[i], q = outline[(i + 1) % n];
    // The edge turned clockwise by a quarter points outwards only for a counter-clockwise outline:
    // from (0, 0) to (1, 0) it gives (0, -1).
    Vector3 normal = Vector3{q.y - p.y, p.x - q.x, 0}.Normalized();
    uint32_t a = m.AddVertex({p.x, p.y, -h}, normal, {0, 0});
    uint32_t b = m.AddVertex({q.x, q.y, -h}, normal, {1, 0});
    uint32_t c = m.AddVertex({q.x, q.y, h}, normal, {1, 1});
    uint32_t d = m.AddVertex({p.x, p.y, h}, normal, {0, 1});
    m.AddTriangle(a, b, c);
    m.AddTriangle(a, c, d);
  }
}

std::vector<Vector2> PointedOutline(int points, float outer, float inner, Vector2 scale) {
  std::vector<Vector2> outline;
  for (int i = 0; i < points * 2; ++i) {
    // Tips and notches alternate at half the tip spacing: 5 points make 10 corners 36 degrees
    // apart, a tip at 90 degrees, then a notch at 126.
    float a = kPi / 2 + kPi * static_cast<float>(i) / static_cast<float>(points);
    float r = i % 2 == 0 ? outer : inner;
    outline.push_back({std::cos(a) * r * scale.x, std::sin(a) * r * scale.y});
  }
  return outline;
}

void Finish(MeshData& m) {
  m.RecomputeBounds();
  m.MarkChanged();
}

}  // namespace shapes

MeshData MakeBox(Vector3 size) {
  MeshData m;
  shapes::AddBox(m, {}, size);
  shapes::Finish(m);
  return m;
}

MeshData MakeSphere(Vector3 size, int detail) {
  MeshData m;
  shapes::AddEllipsoid(m, {}, size * 0.5f, shapes::Around(detail));
  shapes::Finish(m);
  return m;
}

MeshData MakeCapsule(float radius, float height, int detail) {
  MeshData m;
  shapes::AddCapsule(m, {}, radius, height, shapes::Around(detail));
  shapes::Finish(m);
  return m;
}

MeshData MakeCylinder(float radius, float height, int detail) {
  MeshData m;
  shapes::AddCylinder(m, {}, radius, height, shapes::Around(detail));
  shapes::Finish(m);
  return m;
}

MeshData MakeQuad(Vector2 size) {
  MeshData m;
  shapes::AddQuad(m, {}, size);
  shapes::Finish(m);
  return m;
}

}  // namespace snake
