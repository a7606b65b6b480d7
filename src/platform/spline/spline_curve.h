// The curve through a run of spline points, as free functions so that the spline component and the
// tube mesher (which meshes blended copies of the points) share one definition.
#pragma once

#include <span>

#include "platform/spline/spline_point.h"

namespace snake {

// Effective handles of point i: Smooth points take a sixth of their neighbours' chord (a
// Catmull-Rom curve), Linear points none, Mirrored ones mirror the first handle.
Vector3 SplineInHandle(std::span<const SplinePoint> points, int i);
Vector3 SplineOutHandle(std::span<const SplinePoint> points, int i);
// Point and direction on segment `segment` (from point segment to segment + 1) at t in [0, 1].
Vector3 SplinePositionAt(std::span<const SplinePoint> points, int segment, float t);

// One segment's cubic, worked out once for the many samples a tube takes along it.
struct SplineSegmentCurve {
  Vector3 a, b, c, d;  // start, its out-handle, the end's in-handle, end
  static SplineSegmentCurve Of(std::span<const SplinePoint> points, int segment);
  Vector3 PositionAt(float t) const {
    float u = 1 - t;
    return a * (u * u * u) + b * (3 * u * u * t) + c * (3 * u * t * t) + d * (t * t * t);
  }
  // The derivative; the chord where the handles coincide with the ends.
  Vector3 TangentAt(float t) const {
    float u = 1 - t;
    Vector3 v = (b - a) * (3 * u * u) + (c - b) * (6 * u * t) + (d - c) * (3 * t * t);
    if (v.SqrLength() < 1e-12f) v = d - a;
    return v;
  }
  // Unit tangent (TangentAt made unit length).
  Vector3 DirectionAt(float t) const;
};
Vector3 SplineDirectionAt(std::span<const SplinePoint> points, int segment, float t);

}  // namespace snake
