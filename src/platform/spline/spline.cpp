/*
 * Keeps the points in the object's local space and converts as they come in or go out, so moving
 * the object carries the curve along without touching a point. A setter checks the index, converts
 * if asked in world space, writes, then calls Changed; the raised version tells the tube generator
 * that its recorded step is out of date. A bad index is logged and changes nothing, and the
 * getters then return a fixed fallback.
 */
#include "platform/spline/spline.h"

#include <string>

#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/spline/spline_curve.h"

namespace snake {

void Spline::DeclareFields(Fields<Spline>& f) {
  f.Field("startPositions", &Spline::startPositions)
      .Field("startSizes", &Spline::startSizes)
      .Field("startColors", &Spline::startColors);
}

void Spline::OnCreate() {
  // Points already set before creation win over the content's. With no starting positions the
  // spline stays empty and its version does not move.
  if (startPositions.empty() || !points_.empty()) return;
  points_.reserve(startPositions.size());
  for (size_t i = 0; i < startPositions.size(); ++i) {
    SplinePoint p(startPositions[i]);
    // The size and colour lists may be shorter than the positions: with 3 positions and 1 size,
    // points 1 and 2 keep size 1. Entries beyond the last position are ignored.
    if (i < startSizes.size()) p.size = startSizes[i];
    if (i < startColors.size()) p.color = startColors[i];
    points_.push_back(p);
  }
  Changed();
}

// Handles are positions, so they go through the point transform like the position itself, while
// the normal turns as a direction. Size, colour and type are copied unchanged.
SplinePoint Spline::ToLocal(const SplinePoint& p) const {
  const Transform& t = GetTransform();
  SplinePoint local = p;
  local.position = t.InverseTransformPoint(p.position);
  local.tangent = t.InverseTransformPoint(p.tangent);
  local.tangent2 = t.InverseTransformPoint(p.tangent2);
  local.normal = t.InverseTransformDirection(p.normal);
  return local;
}

SplinePoint Spline::ToWorld(const SplinePoint& p) const {
  const Transform& t = GetTransform();
  SplinePoint world = p;
  world.position = t.TransformPoint(p.position);
  world.tangent = t.TransformPoint(p.tangent);
  world.tangent2 = t.TransformPoint(p.tangent2);
  world.normal = t.TransformDirection(p.normal);
  return world;
}

bool Spline::ReportBadIndex(int index, const char* operation) const {
  Log::Error("Spline " + Object().Path() + ": " + operation + " point " + std::to_string(index) +
             " out of range (" + std::to_string(PointCount()) + " points)");
  return false;
}

// Raises the version once for the whole batch. An empty span clears the spline.
void Spline::SetPoints(std::span<const SplinePoint> points, SplineSpace space) {
  points_.resize(points.size());  // keeps capacity: a steady refresh allocates nothing
  for (size_t i = 0; i < points.size(); ++i)
    points_[i] = space == SplineSpace::World ? ToLocal(points[i]) : points[i];
  Changed();
}

SplinePoint Spline::GetPoint(int index, SplineSpace space) const {
  if (!CheckIndex(index, "reading")) return SplinePoint{};
  return space == SplineSpace::World ? ToWorld(points_[index]) : points_[index];
}

void Spline::SetPoint(int index, const SplinePoint& point, SplineSpace space) {
  if (!CheckIndex(index, "setting")) return;
  points_[index] = space == SplineSpace::World ? ToLocal(point) : point;
  Changed();
}

void Spline::SetPointPosition(int index, Vector3 position, SplineSpace space) {
  if (!CheckIndex(index, "moving")) return;
  SplinePoint& p = points_[index];
  Vector3 local = space == SplineSpace::World ? GetTransform().InverseTransformPoint(position) : position;
  // Handles travel with their point.
  Vector3 delta = local - p.position;
  // Shifting by the difference keeps the handles' offsets: a point at (1, 0, 0) with a handle at
  // (0.5, 0, 0), moved to (1, 2, 0), gets its handle at (0.5, 2, 0).
  p.position = local;
  p.tangent += delta;
  p.tangent2 += delta;
  Changed();
}

Vector3 Spline::GetPointPosition(int index, SplineSpace space) const {
  if (!CheckIndex(index, "reading")) return {};
  Vector3 p = points_[index].position;
  return space == SplineSpace::World ? GetTransform().TransformPoint(p) : p;
}

void Spline::SetPointSize(int index, float size) {
  if (!CheckIndex(index, "sizing")) return;
  points_[index].size = size;
  Changed();
}

float Spline::GetPointSize(int index) const {
  // The fallback is 0 here, whereas the default point that GetPoint returns has size 1.
  if (!CheckIndex(index, "reading the size of")) return 0;
  return points_[index].size;
}

void Spline::SetPointColor(int index, Color color) {
  if (!CheckIndex(index, "colouring")) return;
  points_[index].color = color;
  Changed();
}

Color Spline::GetPointColor(int index) const {
  if (!CheckIndex(index, "reading the colour of")) return {};
  return points_[index].color;
}

void Spline::SetPointNormal(int index, Vector3 normal, SplineSpace space) {
  if (!CheckIndex(index, "turning")) return;
  points_[index].normal =
      space == SplineSpace::World ? GetTransform().InverseTransformDirection(normal) : normal;
  Changed();
}

// The index goes unchecked to the curve functions, here and for the out-handle: it must lie from 0
// to PointCount() - 1.
Vector3 Spline::LocalInHandle(int index) const { return SplineInHandle(points_, index); }

Vector3 Spline::LocalOutHandle(int index) const { return SplineOutHandle(points_, index); }

// The segment is clamped to the existing ones; an empty spline gives the zero vector and a single
// point gives its own position.
Vector3 Spline::LocalPositionAt(int segment, float t) const {
  return SplinePositionAt(points_, segment, t);
}

}  // namespace snake
