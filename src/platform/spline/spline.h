// A spline of sized, coloured points on a scene object. Points are kept in the object's local space
// and are set and read in world space (or local, on request), one at a time or all at once. The
// curve between two points is a cubic through the first point's second handle and the second
// point's first handle; Smooth points work their handles out from their neighbours.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/content/fields.h"
#include "platform/core/component.h"
#include "platform/spline/spline_point.h"

namespace snake {

enum class SplineSpace { World, Local };

class Spline : public Component {
  SNAKE_COMPONENT(Spline)
 public:
  // Content: optional starting points in local space, with per-point size and colour.
  std::vector<Vector3> startPositions;
  std::vector<float> startSizes;
  std::vector<Color> startColors;

  static void DeclareFields(Fields<Spline>& f);
  void OnCreate() override;

  int PointCount() const { return static_cast<int>(points_.size()); }
  // Replaces every point (their handles are taken in the same space as the positions).
  void SetPoints(std::span<const SplinePoint> points, SplineSpace space = SplineSpace::World);
  SplinePoint GetPoint(int index, SplineSpace space = SplineSpace::World) const;
  void SetPoint(int index, const SplinePoint& point, SplineSpace space = SplineSpace::World);
  void SetPointPosition(int index, Vector3 position, SplineSpace space = SplineSpace::World);
  Vector3 GetPointPosition(int index, SplineSpace space = SplineSpace::World) const;
  void SetPointSize(int index, float size);
  float GetPointSize(int index) const;
  void SetPointColor(int index, Color color);
  Color GetPointColor(int index) const;
  void SetPointNormal(int index, Vector3 normal, SplineSpace space = SplineSpace::World);

  // The curve in local space: segment i runs from point i to point i + 1, t in [0, 1].
  int SegmentCount() const { return points_.empty() ? 0 : PointCount() - 1; }
  Vector3 LocalPositionAt(int segment, float t) const;
  // Effective handles of point i in local space (Smooth and Linear points computed).
  Vector3 LocalInHandle(int index) const;
  Vector3 LocalOutHandle(int index) const;

  // Local points as stored, for meshing.
  const std::vector<SplinePoint>& LocalPoints() const { return points_; }
  // Grows with every change to the points.
  uint64_t Version() const { return version_; }

 private:
  SplinePoint ToLocal(const SplinePoint& p) const;
  SplinePoint ToWorld(const SplinePoint& p) const;
  // Inline: a snake sets each of its points every step.
  bool CheckIndex(int index, const char* operation) const {
    return (index >= 0 && index < PointCount()) || ReportBadIndex(index, operation);
  }
  bool ReportBadIndex(int index, const char* operation) const;  // logs it, and is false
  void Changed() { ++version_; }

  std::vector<SplinePoint> points_;
  uint64_t version_ = 1;
};

}  // namespace snake
