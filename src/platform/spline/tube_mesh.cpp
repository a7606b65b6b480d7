#include "platform/spline/tube_mesh.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/math/functions.h"
#include "platform/spline/spline_curve.h"

namespace snake {

namespace {

struct RingFrame {
  Vector3 side;  // around the ring at angle 0
  Vector3 lift;  // around the ring at a quarter turn
};

// Orients a ring across `direction`, facing the blended point normal when it is usable, else
// carrying the previous ring's orientation on (so a normal along the tube does not twist it).
RingFrame FrameAt(Vector3 direction, Vector3 normal, const RingFrame* previous) {
  Vector3 side = Cross(normal, direction);
  if (side.SqrLength() < 1e-8f) {
    Vector3 carried = previous ? previous->side : Cross(Vector3::Up(), direction);
    if (carried.SqrLength() < 1e-8f) carried = Cross(Vector3::Right(), direction);
    side = carried - direction * Dot(carried, direction);
  }
  side = side.Normalized();
  return {side, Cross(direction, side).Normalized()};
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

// Writes one ring's vertices at `first`, in place: the arrays were sized for the whole tube.
// `lean`: how far the surface faces along `direction` (the radius' fall per unit of length).
void WriteRing(MeshData& out, size_t first, const TubeShape& shape, const std::vector<Vector2>& circle,
               Vector3 center, Vector3 direction, const RingFrame& frame, float radius, float lean, Color color,
               float v) {
  const float uStep = shape.textureScale.x / static_cast<float>(shape.sides);
  Vector3* positions = out.positions.data() + first;
  Vector3* normals = out.normals.data() + first;
  Vector2* uvs = out.uvs.data() + first;
  Color* colors = out.colors.data() + first;
  for (int j = 0; j <= shape.sides; ++j) {
    const Vector2 cs = circle[static_cast<size_t>(j)];
    const Vector3 outward = frame.side * cs.x + frame.lift * cs.y;
    positions[j] = center + outward * radius;
    normals[j] = lean == 0 ? outward : (outward + direction * lean).Normalized();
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

// The size along a segment at t, and the radius' fall per unit of length (for the normals).
struct RingSize {
  float size;
  float lean;
};

RingSize SizeAt(const SplinePoint& a, const SplinePoint& b, float t, bool roundTip, float radius) {
  if (!roundTip) return {Lerp(a.size, b.size, t), 0};
  const float q = std::sqrt(std::max(0.0f, 1 - t * t));
  const float length = std::max(Distance(a.position, b.position), 1e-4f);
  const float fall = radius * (a.size - b.size) / length;
  return {b.size + (a.size - b.size) * q, q > 1e-3f ? fall * t / q : 1e3f};
}

}  // namespace

int TubeVertexCount(const TubeShape& shape, int pointCount) {
  if (pointCount < 2) return 0;
  return ((pointCount - 1) * shape.ringsPerSegment + 1) * (shape.sides + 1);
}

void BuildTubeMesh(std::span<const SplinePoint> points, const TubeShape& shape, MeshData& out) {
  int pointCount = static_cast<int>(points.size());
  if (pointCount < 2 || shape.sides < 3 || shape.ringsPerSegment < 1) {
    out.Clear();
    out.MarkChanged();
    return;
  }
  const int segments = pointCount - 1;
  const int rings = segments * shape.ringsPerSegment + 1;
  const size_t ringSize = static_cast<size_t>(shape.sides + 1);
  const size_t vertexCount = static_cast<size_t>(rings) * ringSize;
  const size_t indexCount = static_cast<size_t>(rings - 1) * static_cast<size_t>(shape.sides) * 6;
  // A tube of the same length and sides keeps its triangles; only the vertices move.
  const bool sameTopology = out.positions.size() == vertexCount && out.indices.size() == indexCount &&
                            out.submeshes.empty();
  ResizeVertices(out, vertexCount);
  if (!sameTopology) {
    out.submeshes.clear();
    WriteIndices(out, rings, shape.sides);
  }
  const std::vector<Vector2>& circle = UnitCircle(shape.sides);
  RingFrame frame{};
  Bounds bounds{};
  int curveSegment = -1;
  SplineSegmentCurve curve{};
  for (int ring = 0; ring < rings; ++ring) {
    int segment = std::min(ring / shape.ringsPerSegment, segments - 1);
    float t = static_cast<float>(ring - segment * shape.ringsPerSegment) /
              static_cast<float>(shape.ringsPerSegment);
    const SplinePoint& a = points[static_cast<size_t>(segment)];
    const SplinePoint& b = points[static_cast<size_t>(segment + 1)];
    if (segment != curveSegment) {
      curve = SplineSegmentCurve::Of(points, segment);
      curveSegment = segment;
    }
    Vector3 direction = curve.DirectionAt(t);
    frame = FrameAt(direction, Lerp(a.normal, b.normal, t), ring > 0 ? &frame : nullptr);
    float along = (static_cast<float>(segment) + t) / static_cast<float>(segments);
    const Vector3 center = curve.PositionAt(t);
    const RingSize size = SizeAt(a, b, t, shape.roundTip && segment == segments - 1, shape.radius);
    const float radius = shape.radius * size.size;
    WriteRing(out, static_cast<size_t>(ring) * ringSize, shape, circle, center, direction, frame, radius, size.lean,
              Lerp(a.color, b.color, t), shape.textureOffset.y + shape.textureScale.y * along);
    // A ring of radius r in the plane of `side` and `lift` reaches r * |(side_k, lift_k)| along
    // each axis k: its bounds without visiting its vertices.
    auto reach = [&](float s, float l) { return radius * std::sqrt(s * s + l * l); };
    const Vector3 extent{reach(frame.side.x, frame.lift.x), reach(frame.side.y, frame.lift.y),
                         reach(frame.side.z, frame.lift.z)};
    if (ring == 0) bounds = {center - extent, center + extent};
    bounds.Encapsulate(center - extent);
    bounds.Encapsulate(center + extent);
  }
  out.bounds = bounds;
  out.MarkChanged();
}

}  // namespace snake
