// Vectors compared axis by axis within a tolerance, as one assertion that shows both vectors and
// the axis that differs when it fails:
//   EXPECT_TRUE(VectorsNear(t.EulerAngles(), {60, 180, 180}, 1e-4f)) << "read back";
// Header-only, so that the engine's tests use it without linking the game.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

#include "platform/math/vector.h"

namespace snake::testing {
namespace vector_assertions {

inline std::string Shown(const float* v, int axes) {
  std::ostringstream out;
  out << "(";
  for (int i = 0; i < axes; ++i) out << (i ? ", " : "") << v[i];
  out << ")";
  return out.str();
}

inline ::testing::AssertionResult AxesNear(const float* actual, const float* expected, int axes, float tolerance) {
  static const char* kAxis[] = {"x", "y", "z"};
  for (int i = 0; i < axes; ++i) {
    const float off = std::fabs(actual[i] - expected[i]);
    if (off <= tolerance) continue;  // a NaN is never near
    return ::testing::AssertionFailure() << Shown(actual, axes) << " is not near " << Shown(expected, axes) << ": "
                                         << kAxis[i] << " is off by " << off << ", more than " << tolerance;
  }
  return ::testing::AssertionSuccess();
}

}  // namespace vector_assertions

inline ::testing::AssertionResult VectorsNear(Vector2 actual, Vector2 expected, float tolerance) {
  const float a[] = {actual.x, actual.y}, e[] = {expected.x, expected.y};
  return vector_assertions::AxesNear(a, e, 2, tolerance);
}

inline ::testing::AssertionResult VectorsNear(Vector3 actual, Vector3 expected, float tolerance) {
  const float a[] = {actual.x, actual.y, actual.z}, e[] = {expected.x, expected.y, expected.z};
  return vector_assertions::AxesNear(a, e, 3, tolerance);
}

}  // namespace snake::testing
