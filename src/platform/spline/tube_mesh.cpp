#include "platform/spline/tube_mesh.h"

#include <algorithm>
#include <cmath>

#include "platform/math/functions.h"
#include "platform/spline/spline_curve.h"

namespace snake {

namespace {

struct RingFrame {
  Vector3 side;  // around the ring at angle 0
  Vector3 lift;  // around the ring at a quarter turn
};

// Orients a ring across the unit `direction`, facing the blended point normal when it is usable,
// else carrying the previous ring's orientation on (so a normal along the tube does not twist
// it). `side` is made across `direction`, so their cross product is a unit vector already.
RingFrame FrameAt(Vector3 direction, Vector3 normal, const RingFrame* previous) {
  Vector3 side = Cross(normal, direction);
  float length2 = side.SqrLength();
  if (length2 < 1e-8f) {
    Vector3 carried = previous ? previous->side : Cross(Vector3::Up(), direction);
    if (carried.SqrLength() < 1e-8f) carried = Cross(Vector3::Right(), direction);
    side = carried - direction * Dot(carried, direction);
    length2 = side.SqrLength();
  }
  side *= length2 > 1e-12f ? 1.0f / std::sqrt(length2) : 0.0f;
  return {side, Cross(direction, side)};
}

// cos and sin round the ring, worked out once per side count (kept: no allocation when steady).
const std::vector<Vector2>& UnitCircle(int sides) {
  static thread_local std::vector<Vector2> circle;
  if (static_cast<int>(circle.size()) != sides + 1) {
    circle.resize(static_cast<size_t>(sides + 1));
    for (int j = 0; j <= sides; ++j) {
      float a = 2 * kPi * static_cast<float>(j) / static_cast<float>(sides);
      circle[static_cast<size_t>(j)] = {std::cos(a), std::sin(a)};
    }
  }
  return circle;
}

// One ring's positions and normals, in place (the arrays were sized for the whole tube). Worked
// out in scalars and stored once each: a normal built as a vector in memory and read back for the
// position stalls the store buffer on every vertex.
void WriteRingShape(Vector3* positions, Vector3* normals, const Vector2* circle, int count, Vector3 centre,
                    const RingFrame& frame, float radius) {
  const Vector3 s = frame.side, l = frame.lift;
  for (int j = 0; j < count; ++j) {
    const float c = circle[j].x, n = circle[j].y;
    const float ox = s.x * c + l.x * n, oy = s.y * c + l.y * n, oz = s.z * c + l.z * n;
    normals[j] = {ox, oy, oz};
    positions[j] = {centre.x + ox * radius, centre.y + oy * radius, centre.z + oz * radius};
  }
}

// One ring's texture coordinates and colours.
void WriteRingSurface(Vector2* uvs, Color* colors, int count, const TubeShape& shape, float v, Color color) {
  const float uStep = shape.textureScale.x / static_cast<float>(shape.sides);
  for (int j = 0; j < count; ++j) {
    uvs[j] = {shape.textureOffset.x + uStep * static_cast<float>(j), v};
    colors[j] = color;
  }
}

// The triangles between consecutive rings depend only on the ring and side counts.
void WriteIndices(MeshData& out, int rings, int sides) {
  const uint32_t stride = static_cast<uint32_t>(sides + 1);
  out.indices.resize(static_cast<size_t>(rings - 1) * static_cast<size_t>(sides) * 6);
  size_t k = 0;
  for (int ring = 0; ring + 1 < rings; ++ring) {
    const uint32_t a0 = static_cast<uint32_t>(ring) * stride;
    const uint32_t b0 = a0 + stride;
    for (uint32_t j = 0; j < static_cast<uint32_t>(sides); ++j) {
      const uint32_t quad[6] = {a0 + j, a0 + j + 1, b0 + j, a0 + j + 1, b0 + j + 1, b0 + j};
      for (uint32_t index : quad) out.indices[k++] = index;
    }
  }
}

void ResizeVertices(MeshData& out, size_t count) {
  out.positions.resize(count);
  out.normals.resize(count);
  out.uvs.resize(count);
  out.colors.resize(count);
}

bool Valid(std::span<const SplinePoint> points, const TubeShape& shape) {
  return points.size() >= 2 && shape.sides >= 3 && shape.ringsPerSegment >= 1;
}

// Where one ring stands: its centre, its frame and its radius, and how far it reaches from its
// centre along each axis.
struct Ring {
  Vector3 centre;
  RingFrame frame;
  float radius;
  Vector3 reach;
};

// A ring of radius r across the unit direction d reaches r * |(side_k, lift_k)| along axis k, and
// side_k² + lift_k² + d_k² = 1 (the frame is orthonormal): its bounds without its vertices.
Vector3 RingReach(Vector3 direction, float radius) {
  auto along = [&](float d) { return radius * std::sqrt(std::max(0.0f, 1 - d * d)); };
  return {along(direction.x), along(direction.y), along(direction.z)};
}

// The rings' places, worked out in a loop of their own: each ring's square roots and division do
// not wait on the previous ring's vertices, so consecutive rings overlap in the processor.
// (Kept between builds: no allocation when steady.)
std::vector<Ring>& PlaceRings(std::span<const SplinePoint> points, const TubeShape& shape) {
  static thread_local std::vector<Ring> rings;
  const int segments = static_cast<int>(points.size()) - 1;
  rings.resize(static_cast<size_t>(segments * shape.ringsPerSegment + 1));
  for (int segment = 0; segment < segments; ++segment) {
    const SplinePoint& a = points[static_cast<size_t>(segment)];
    const SplinePoint& b = points[static_cast<size_t>(segment + 1)];
    const SplineSegmentCurve curve = SplineSegmentCurve::Of(points, segment);
    // The last segment also carries the closing ring, at t = 1.
    const int ringsHere = shape.ringsPerSegment + (segment == segments - 1 ? 1 : 0);
    for (int k = 0; k < ringsHere; ++k) {
      const size_t ring = static_cast<size_t>(segment * shape.ringsPerSegment + k);
      const float t = static_cast<float>(k) / static_cast<float>(shape.ringsPerSegment);
      Ring& r = rings[ring];
      const Vector3 direction = curve.DirectionAt(t);
      r.frame = FrameAt(direction, Lerp(a.normal, b.normal, t), ring > 0 ? &rings[ring - 1].frame : nullptr);
      r.centre = curve.PositionAt(t);
      r.radius = shape.radius * Lerp(a.size, b.size, t);
      r.reach = RingReach(direction, r.radius);
    }
  }
  return rings;
}

// Each ring's texture coordinate along the tube and its colour, written ring by ring.
void WriteSurface(std::span<const SplinePoint> points, const TubeShape& shape, MeshData& out) {
  const int segments = static_cast<int>(points.size()) - 1;
  const int rings = segments * shape.ringsPerSegment + 1;
  const size_t ringSize = static_cast<size_t>(shape.sides + 1);
  for (int ring = 0; ring < rings; ++ring) {
    const int segment = std::min(ring / shape.ringsPerSegment, segments - 1);
    const float t = static_cast<float>(ring - segment * shape.ringsPerSegment) / static_cast<float>(shape.ringsPerSegment);
    const float along = (static_cast<float>(segment) + t) / static_cast<float>(segments);
    const Color color = Lerp(points[static_cast<size_t>(segment)].color, points[static_cast<size_t>(segment + 1)].color, t);
    const size_t first = static_cast<size_t>(ring) * ringSize;
    WriteRingSurface(out.uvs.data() + first, out.colors.data() + first, static_cast<int>(ringSize), shape,
                     shape.textureOffset.y + shape.textureScale.y * along, color);
  }
}

// Writes the tube; the triangles, texture coordinates and colours only with `surface`.
void WriteTube(std::span<const SplinePoint> points, const TubeShape& shape, MeshData& out, bool surface) {
  const std::vector<Ring>& rings = PlaceRings(points, shape);
  const int ringSize = shape.sides + 1;
  ResizeVertices(out, rings.size() * static_cast<size_t>(ringSize));
  if (surface) {
    out.submeshes.clear();
    WriteIndices(out, static_cast<int>(rings.size()), shape.sides);
    WriteSurface(points, shape, out);
  }
  const Vector2* circle = UnitCircle(shape.sides).data();
  Vector3* positions = out.positions.data();
  Vector3* normals = out.normals.data();
  Vector3 low = rings[0].centre, high = rings[0].centre;
  for (size_t i = 0; i < rings.size(); ++i) {
    const Ring& r = rings[i];
    const size_t first = i * static_cast<size_t>(ringSize);
    WriteRingShape(positions + first, normals + first, circle, ringSize, r.centre, r.frame, r.radius);
    const Vector3 from = r.centre - r.reach, to = r.centre + r.reach;
    low = {std::min(low.x, from.x), std::min(low.y, from.y), std::min(low.z, from.z)};
    high = {std::max(high.x, to.x), std::max(high.y, to.y), std::max(high.z, to.z)};
  }
  out.bounds = {low, high};
  out.MarkChanged();
}

void ClearTube(MeshData& out) {
  out.Clear();
  out.MarkChanged();
}

}  // namespace

int TubeVertexCount(const TubeShape& shape, int pointCount) {
  if (pointCount < 2) return 0;
  return ((pointCount - 1) * shape.ringsPerSegment + 1) * (shape.sides + 1);
}

void BuildTubeMesh(std::span<const SplinePoint> points, const TubeShape& shape, MeshData& out) {
  if (!Valid(points, shape)) return ClearTube(out);
  WriteTube(points, shape, out, /*surface=*/true);
}

bool TubeMesher::SurfaceStands(std::span<const SplinePoint> points, const TubeShape& shape, const MeshData& out) const {
  if (builtVersion_ == 0 || out.version != builtVersion_) return false;
  if (shape.sides != shape_.sides || shape.ringsPerSegment != shape_.ringsPerSegment ||
      !(shape.textureScale == shape_.textureScale) || !(shape.textureOffset == shape_.textureOffset))
    return false;
  if (points.size() != colors_.size()) return false;
  for (size_t i = 0; i < points.size(); ++i)
    if (!(points[i].color == colors_[i])) return false;
  return true;
}

void TubeMesher::Build(std::span<const SplinePoint> points, const TubeShape& shape, MeshData& out) {
  if (!Valid(points, shape)) {
    ClearTube(out);
    builtVersion_ = 0;
    return;
  }
  const bool surface = !SurfaceStands(points, shape, out);
  WriteTube(points, shape, out, surface);
  if (surface) {
    shape_ = shape;
    colors_.resize(points.size());
    for (size_t i = 0; i < points.size(); ++i) colors_[i] = points[i].color;
  }
  builtVersion_ = out.version;
}

}  // namespace snake
