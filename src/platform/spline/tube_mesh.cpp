#include "platform/spline/tube_mesh.h"

#include <algorithm>
#include <cmath>
#include <cstring>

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
// `lean`: how far the surface faces along `direction` (the radius' fall per unit of length).
void WriteRingShape(Vector3* positions, Vector3* normals, const Vector2* circle, int count, Vector3 centre,
                    Vector3 direction, const RingFrame& frame, float radius, float lean) {
  const Vector3 s = frame.side, l = frame.lift;
  for (int j = 0; j < count; ++j) {
    const float c = circle[j].x, n = circle[j].y;
    const float ox = s.x * c + l.x * n, oy = s.y * c + l.y * n, oz = s.z * c + l.z * n;
    normals[j] = lean == 0 ? Vector3{ox, oy, oz} : (Vector3{ox, oy, oz} + direction * lean).Normalized();
    positions[j] = {centre.x + ox * radius, centre.y + oy * radius, centre.z + oz * radius};
  }
}

// The same four floats at a time, for rings whose surface does not lean. A ring's positions and normals are runs of x, y, z, x, y, z, ...
// so float e of the run is component e % 3 of vertex e / 3: with the circle laid out float by float
// (each vertex's cos and sin three times over), every float is centre_k + radius * (side_k * cos +
// lift_k * sin), the same sums in the same order as above, and the pattern of components repeats
// every three groups of four. Writes up to one float past the ring, which the next ring overwrites:
// not for the last ring. Keeps the least and greatest position floats of each group pattern, from
// which the tube's bounds come (a float past the ring is the centre's: within them).
using Float4 = float __attribute__((vector_size(16)));
static_assert(sizeof(Vector3) == 3 * sizeof(float), "vertices are packed runs of floats");

struct CircleRun {
  std::vector<float> cos, sin;  // per float of a ring's run, padded to whole groups of four
};

const CircleRun& CircleRunFor(int sides) {
  static thread_local CircleRun run;
  static thread_local int runSides = -1;
  if (runSides != sides) {
    const std::vector<Vector2>& circle = UnitCircle(sides);
    const size_t floats = static_cast<size_t>(3 * (sides + 1));
    const size_t padded = (floats + 3) / 4 * 4;
    run.cos.assign(padded, 0.0f);
    run.sin.assign(padded, 0.0f);
    for (size_t e = 0; e < floats; ++e) {
      run.cos[e] = circle[e / 3].x;
      run.sin[e] = circle[e / 3].y;
    }
    runSides = sides;
  }
  return run;
}

Float4 Load4(const float* p) {
  Float4 v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

void Store4(void* p, Float4 v) { std::memcpy(p, &v, sizeof v); }

struct FourBounds {
  Float4 low[3], high[3];
};

void WriteRingShapeInFours(Vector3* positions, Vector3* normals, const CircleRun& run, Vector3 centre,
                           const RingFrame& frame, float radius, FourBounds& bounds) {
  const Vector3 s = frame.side, l = frame.lift;
  const Float4 side[3] = {{s.x, s.y, s.z, s.x}, {s.y, s.z, s.x, s.y}, {s.z, s.x, s.y, s.z}};
  const Float4 lift[3] = {{l.x, l.y, l.z, l.x}, {l.y, l.z, l.x, l.y}, {l.z, l.x, l.y, l.z}};
  const Float4 at[3] = {{centre.x, centre.y, centre.z, centre.x}, {centre.y, centre.z, centre.x, centre.y},
                        {centre.z, centre.x, centre.y, centre.z}};
  const Float4 r = {radius, radius, radius, radius};
  auto* p = reinterpret_cast<unsigned char*>(positions);
  auto* n = reinterpret_cast<unsigned char*>(normals);
  const size_t groups = run.cos.size() / 4;
  for (size_t g = 0, k = 0; g < groups; ++g, k = k == 2 ? 0 : k + 1) {
    const Float4 outward = side[k] * Load4(&run.cos[4 * g]) + lift[k] * Load4(&run.sin[4 * g]);
    const Float4 position = at[k] + outward * r;
    Store4(n + 16 * g, outward);
    Store4(p + 16 * g, position);
    bounds.low[k] = bounds.low[k] < position ? bounds.low[k] : position;
    bounds.high[k] = bounds.high[k] > position ? bounds.high[k] : position;
  }
}

// The bounds of every position float written in fours: lane i of group pattern k holds component
// (4k + i) % 3.
Bounds Fold(const FourBounds& f) {
  Bounds b{{f.low[0][0], f.low[0][1], f.low[0][2]}, {f.high[0][0], f.high[0][1], f.high[0][2]}};
  for (int k = 0; k < 3; ++k)
    for (int i = 0; i < 4; ++i) {
      const int axis = (4 * k + i) % 3;
      b.min[axis] = std::min(b.min[axis], f.low[k][i]);
      b.max[axis] = std::max(b.max[axis], f.high[k][i]);
    }
  return b;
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

// Where one ring stands: its centre, its frame, its radius and how its surface leans; the tube's
// direction and the blended point normal there.
struct Ring {
  Vector3 centre;
  RingFrame frame;
  float radius;
  float lean;
  Vector3 direction;
  Vector3 normal;
};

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

// The rings' places, worked out in passes of their own before any vertex: the curve first, then
// the unit directions, then the frames. Each pass is short and no ring in it waits on
// the one before, so the processor overlaps the square roots and divisions of many rings.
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
      const float t = static_cast<float>(k) / static_cast<float>(shape.ringsPerSegment);
      Ring& r = rings[static_cast<size_t>(segment * shape.ringsPerSegment + k)];
      r.direction = curve.TangentAt(t);
      r.normal = Lerp(a.normal, b.normal, t);
      r.centre = curve.PositionAt(t);
      const RingSize size = SizeAt(a, b, t, shape.roundTip && segment == segments - 1, shape.radius);
      r.radius = shape.radius * size.size;
      r.lean = size.lean;
    }
  }
  for (Ring& r : rings) {
    const float length2 = r.direction.SqrLength();
    r.direction = length2 > 1e-12f ? r.direction * (1.0f / std::sqrt(length2)) : Vector3{};
  }
  for (size_t i = 0; i < rings.size(); ++i)
    rings[i].frame = FrameAt(rings[i].direction, rings[i].normal, i > 0 ? &rings[i - 1].frame : nullptr);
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

// The tube in runs of kRingsPerPiece ring gaps, each with the bounds of its rings (every vertex
// lies a radius from its ring's centre), so that drawing can leave out the runs off screen: most
// of a long snake trails behind the camera's view.
constexpr int kRingsPerPiece = 16;

void WritePieces(const std::vector<Ring>& rings, int sides, MeshData& out) {
  const int gaps = static_cast<int>(rings.size()) - 1;
  const uint32_t indicesPerGap = static_cast<uint32_t>(sides) * 6;
  out.pieces.resize(static_cast<size_t>((gaps + kRingsPerPiece - 1) / kRingsPerPiece));
  for (size_t p = 0; p < out.pieces.size(); ++p) {
    const int from = static_cast<int>(p) * kRingsPerPiece, to = std::min(from + kRingsPerPiece, gaps);
    // The box of the centres, grown by the widest radius.
    Vector3 low = rings[static_cast<size_t>(from)].centre, high = low;
    float reach = 0;
    for (int i = from; i <= to; ++i) {
      const Ring& r = rings[static_cast<size_t>(i)];
      low = {std::min(low.x, r.centre.x), std::min(low.y, r.centre.y), std::min(low.z, r.centre.z)};
      high = {std::max(high.x, r.centre.x), std::max(high.y, r.centre.y), std::max(high.z, r.centre.z)};
      reach = std::max(reach, std::fabs(r.radius));
    }
    const Vector3 grow{reach, reach, reach};
    out.pieces[p] = {{static_cast<uint32_t>(from) * indicesPerGap, static_cast<uint32_t>(to - from) * indicesPerGap},
                     {low - grow, high + grow}};
  }
}

// The rings written one vertex at a time (kept between builds: no allocation when steady).
std::vector<size_t>& SingleRings() {
  static thread_local std::vector<size_t> rings;
  return rings;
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
  const CircleRun& run = CircleRunFor(shape.sides);
  Vector3* positions = out.positions.data();
  Vector3* normals = out.normals.data();
  // Started from the first ring's centre, which lies within its vertices.
  const Vector3 c0 = rings[0].centre;
  FourBounds fours;
  fours.low[0] = fours.high[0] = Float4{c0.x, c0.y, c0.z, c0.x};
  fours.low[1] = fours.high[1] = Float4{c0.y, c0.z, c0.x, c0.y};
  fours.low[2] = fours.high[2] = Float4{c0.z, c0.x, c0.y, c0.z};
  // Leaning rings (a round tip) and the last ring, which has no next ring to overwrite past its
  // end, are written one vertex at a time, the others four floats at a time.
  std::vector<size_t>& alone = SingleRings();
  alone.clear();
  for (size_t i = 0; i < rings.size(); ++i) {
    const Ring& r = rings[i];
    const size_t first = i * static_cast<size_t>(ringSize);
    if (r.lean == 0 && i + 1 < rings.size())
      WriteRingShapeInFours(positions + first, normals + first, run, r.centre, r.frame, r.radius, fours);
    else
      alone.push_back(i);
  }
  Bounds bounds = Fold(fours);
  for (size_t i : alone) {
    const Ring& r = rings[i];
    const size_t first = i * static_cast<size_t>(ringSize);
    WriteRingShape(positions + first, normals + first, circle, ringSize, r.centre, r.direction, r.frame, r.radius, r.lean);
    for (int j = 0; j < ringSize; ++j) bounds.Encapsulate(positions[first + static_cast<size_t>(j)]);
  }
  out.bounds = bounds;
  WritePieces(rings, shape.sides, out);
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
