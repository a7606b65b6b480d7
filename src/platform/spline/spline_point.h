// One point of a spline: where it is, which way its tube's rings face (normal), its colour and size
// (a factor on the tube's radius), and how its two tangent handles are chosen. Tangent handles are
// positions, in the same space as the point; a new point has both handles at its own position.
#pragma once

#include "platform/math/vector.h"

namespace snake {

enum class SplinePointType {
  Smooth = 0,    // handles worked out from the neighbours (the default)
  Mirrored = 1,  // the second handle mirrors the first through the point
  Broken = 2,    // both handles used as given
  Linear = 3,    // no handles: straight towards the neighbours
};

struct SplinePoint {
  Vector3 position{};
  Vector3 normal = Vector3::Up();
  Color color = Color::White();
  float size = 1;
  SplinePointType type = SplinePointType::Smooth;
  Vector3 tangent{};   // handle towards the previous point
  Vector3 tangent2{};  // handle towards the next point

  SplinePoint() = default;
  explicit SplinePoint(Vector3 at) : position(at), tangent(at), tangent2(at) {}
  SplinePoint(Vector3 at, float size_) : position(at), size(size_), tangent(at), tangent2(at) {}
};

}  // namespace snake
