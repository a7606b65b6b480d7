/*
 * Turns spline points into cubic Bezier segments: each point's type decides its handles, two
 * neighbours supply a segment's four controls, and SplineSegmentCurve evaluates them. A Smooth
 * point's two handles lie on one line through it at equal distances, so the curve passes through
 * without a corner.
 */
#include "platform/spline/spline_curve.h"

#include <cmath>

namespace snake {

namespace {
// A Catmull-Rom tangent is half the chord, and a Bezier handle lies a third of the tangent away:
// 1/2 * 1/3 = 1/6.
constexpr float kSmoothHandle = 1.0f / 6.0f;

// An end point stands in for its missing neighbour: with points at x = 0, 3 and 9 the chords are
// 3, 9 and 6.
Vector3 Chord(std::span<const SplinePoint> points, int i) {
  int last = static_cast<int>(points.size()) - 1;
  Vector3 prev = points[static_cast<size_t>(i > 0 ? i - 1 : i)].position;
  Vector3 next = points[static_cast<size_t>(i < last ? i + 1 : i)].position;
  return next - prev;
}

struct Controls {
  Vector3 a, b, c, d;
};

Controls SegmentControls(std::span<const SplinePoint> points, int segment) {
  int last = static_cast<int>(points.size()) - 2;
  // Clamps to 0 .. size - 2, so segment + 1 is a valid point too; this needs at least two points.
  segment = segment < 0 ? 0 : (segment > last ? last : segment);
  return {points[static_cast<size_t>(segment)].position, SplineOutHandle(points, segment),
          SplineInHandle(points, segment + 1), points[static_cast<size_t>(segment + 1)].position};
}
}  // namespace

Vector3 SplineInHandle(std::span<const SplinePoint> points, int i) {
  const SplinePoint& p = points[static_cast<size_t>(i)];
  switch (p.type) {
    case SplinePointType::Broken:
    case SplinePointType::Mirrored: return p.tangent;
    case SplinePointType::Linear: return p.position;
    case SplinePointType::Smooth: break;
  }
  return p.position - Chord(points, i) * kSmoothHandle;
}

Vector3 SplineOutHandle(std::span<const SplinePoint> points, int i) {
  const SplinePoint& p = points[static_cast<size_t>(i)];
  switch (p.type) {
    case SplinePointType::Broken: return p.tangent2;
    // Reflects the first handle through the point: position 5 with its handle at 3 gives 7.
    case SplinePointType::Mirrored: return p.position * 2 - p.tangent;
    case SplinePointType::Linear: return p.position;
    case SplinePointType::Smooth: break;
  }
  return p.position + Chord(points, i) * kSmoothHandle;
}

SplineSegmentCurve SplineSegmentCurve::Of(std::span<const SplinePoint> points, int segment) {
  Controls k = SegmentControls(points, segment);
  return {k.a, k.b, k.c, k.d};
}

Vector3 SplineSegmentCurve::DirectionAt(float t) const {
  const Vector3 v = TangentAt(t);
  // One square root and one division for the three components.
  const float length2 = v.SqrLength();
  // Zero when even the chord has no length, rather than a division by almost nothing.
  return length2 > 1e-12f ? v * (1.0f / std::sqrt(length2)) : Vector3{};
}

Vector3 SplinePositionAt(std::span<const SplinePoint> points, int segment, float t) {
  if (points.empty()) return {};
  if (points.size() == 1) return points[0].position;
  return SplineSegmentCurve::Of(points, segment).PositionAt(t);
}

Vector3 SplineDirectionAt(std::span<const SplinePoint> points, int segment, float t) {
  if (points.size() < 2) return Vector3::Forward();
  return SplineSegmentCurve::Of(points, segment).DirectionAt(t);
}

}  // namespace snake
