/*
 * Pins down the conventions of the math code: rotation order, Euler angles read back from a
 * Transform, rounding, clamped blends, signed angles and the ranges of random numbers. Expected
 * values are written out by hand, and vectors are compared within a tolerance because rotations go
 * through floating-point quaternions. Other code can lean on these conventions, so a changed
 * expectation here means changed behaviour elsewhere.
 */
#include <gtest/gtest.h>

#include "support/vector_assertions.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/math/functions.h"

namespace snake {
namespace {

using testing::VectorsNear;

// An Euler triple in degrees and where it must send the unit x, y and z axes; all three together
// fix the rotation completely.
struct EulerCase {
  Vector3 euler;
  Vector3 right, up, forward;
};

TEST(EulerTest, AxesFollowTheRotationOrderZThenXThenY) {
  // Single turns fix the direction, combined ones the order. For {90, 90, 0}, x first takes up to
  // +z, then y takes +z to +x, so up ends as {1, 0, 0}; the other order would leave it at +z.
  const EulerCase cases[] = {
      {{0, 0, 90}, {0, 1, 0}, {-1, 0, 0}, {0, 0, 1}},     // about z: +x turns to +y
      {{90, 0, 0}, {1, 0, 0}, {0, 0, 1}, {0, -1, 0}},     // about x: +y turns to +z
      {{0, 90, 0}, {0, 0, -1}, {0, 1, 0}, {1, 0, 0}},     // about y: +z turns to +x
      {{90, 90, 0}, {0, 0, -1}, {1, 0, 0}, {0, -1, 0}},   // x first, then y
      {{0, 90, 90}, {0, 1, 0}, {0, 0, 1}, {1, 0, 0}},     // z first, then y
      {{90, 0, 90}, {0, 0, 1}, {-1, 0, 0}, {0, -1, 0}},   // z first, then x
      {{-30, 180, 0}, {-1, 0, 0}, {0, 0.866025f, 0.5f}, {0, 0.5f, -0.866025f}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "euler " << c.euler.x << "," << c.euler.y << "," << c.euler.z);
    Quaternion q = Quaternion::Euler(c.euler);
    EXPECT_TRUE(VectorsNear(q * Vector3::Right(), c.right, 1e-4f));
    EXPECT_TRUE(VectorsNear(q * Vector3::Up(), c.up, 1e-4f));
    EXPECT_TRUE(VectorsNear(q * Vector3::Forward(), c.forward, 1e-4f));
  }
}

TEST(EulerTest, ReadBackGivesTheWrittenTripleUntilRotatedAnotherWay) {
  Scene scene;
  Transform& t = scene.CreateObject("t").GetTransform();
  // 400 and -30 lie outside the usual range and 120 about x has another equivalent form, so they
  // come back unchanged only if the transform remembers what was written. With x at 90, y and z
  // turn about the same line and cannot be told apart from the rotation alone.
  const Vector3 written[] = {{120, 0, 0}, {0, 400, 0}, {-30, 10, 5}, {90, 45, 45}};
  for (Vector3 w : written) {
    t.SetEulerAngles(w);
    EXPECT_TRUE(VectorsNear(t.EulerAngles(), w, 1e-4f));
  }
  t.SetEulerAngles({120, 0, 0});
  // Turning by zero leaves the orientation alone but drops the remembered triple: {120, 0, 0} now
  // reads as the same rotation with x at 60, {60, 180, 180}.
  t.Rotate({0, 0, 0});  // changed another way: decomposed now, x within [-90, 90] shown in [0, 360)
  EXPECT_TRUE(VectorsNear(t.EulerAngles(), {60, 180, 180}, 1e-4f));
  t.SetRotation(Quaternion::Euler(-30, 0, 0));
  // -30 is shown as 330, since a decomposed angle is given from 0 up to 360.
  EXPECT_TRUE(VectorsNear(t.EulerAngles(), {330, 0, 0}, 1e-4f));
}

TEST(MathTest, RoundingSignAndBlends) {
  // Halves go to the even neighbour: 1.5 and 2.5 both give 2, and 0.5 gives 0.
  const std::pair<float, int> rounding[] = {{0.5f, 0}, {1.5f, 2}, {2.5f, 2}, {-0.5f, 0}, {-1.5f, -2}, {2.4f, 2}, {2.6f, 3}};
  for (auto [v, expected] : rounding) EXPECT_EQ(RoundHalfEven(v), expected) << v;
  EXPECT_EQ(Sign(0.0f), 1.0f);
  EXPECT_EQ(Sign(-0.0f), 1.0f);
  EXPECT_EQ(Sign(-2.0f), -1.0f);
  // A blend factor outside 0 to 1 is clamped, so 1.5 stops at the end value instead of giving 15.
  // Slerp below does the same.
  EXPECT_EQ(Lerp(0.0f, 10.0f, 1.5f), 10.0f);
  EXPECT_EQ(Lerp(0.0f, 10.0f, -1.0f), 0.0f);
  Quaternion a = Quaternion::Identity(), b = Quaternion::Euler(0, 90, 0);
  EXPECT_NEAR(Angle(Slerp(a, b, 2.0f), b), 0.0f, 1e-3f);
  EXPECT_NEAR(Angle(Slerp(a, b, 0.5f), Quaternion::Euler(0, 45, 0)), 0.0f, 1e-2f);
}

TEST(MathTest, AngleAroundAnAxisIsSignedAndZeroForZeroVectors) {
  // Positive follows the right-hand rule: from x to y about z is +90.
  EXPECT_NEAR(AngleAround({1, 0, 0}, {0, 1, 0}, {0, 0, 1}), 90, 1e-4);
  EXPECT_NEAR(AngleAround({1, 0, 0}, {0, -1, 0}, {0, 0, 1}), -90, 1e-4);
  EXPECT_NEAR(AngleAround({1, 0, 0}, {-1, 0, 0}, {0, 0, 1}), 180, 1e-4) << "Sign(0) is +1";
  EXPECT_EQ(AngleAround({0, 0, 0}, {0, 1, 0}, {0, 0, 1}), 0);
}

TEST(MathTest, FacingRotationTurnsZOntoForwardKeepingUp) {
  Quaternion q = FacingRotation({1, 0, 0}, {0, 1, 0});
  EXPECT_TRUE(VectorsNear(q * Vector3::Forward(), {1, 0, 0}, 1e-4f));
  EXPECT_TRUE(VectorsNear(q * Vector3::Up(), {0, 1, 0}, 1e-4f));
  // Forward need not have unit length. This up is already at right angles to it, so it is kept,
  // merely normalised.
  Quaternion tilted = FacingRotation({0, 0, 2}, {1, 1, 0});
  EXPECT_TRUE(VectorsNear(tilted * Vector3::Up(), Vector3{1, 1, 0}.Normalized(), 1e-4f));
  // No direction to face: the result is the identity rather than a division by zero.
  EXPECT_EQ(FacingRotation({0, 0, 0}), Quaternion::Identity());
  Quaternion straightUp = FacingRotation({0, 1, 0}, {0, 1, 0});  // up parallel to forward
  // Up cannot be kept when it is parallel to forward, so forward alone is checked.
  EXPECT_TRUE(VectorsNear(straightUp * Vector3::Forward(), {0, 1, 0}, 1e-4f));
}

TEST(RandomTest, RangesAndRepeatability) {
  RandomStream r(42);
  bool sawLow = false, sawHighMinusOne = false;
  for (int i = 0; i < 2000; ++i) {
    // The upper bound is excluded: the possible values are 3 to 6, and 2000 draws from a fixed
    // seed must meet both ends.
    int v = r.Int(3, 7);
    ASSERT_GE(v, 3);
    ASSERT_LT(v, 7);
    sawLow |= v == 3;
    sawHighMinusOne |= v == 6;
    float f = r.Float(-1, 1);
    ASSERT_GE(f, -1);
    ASSERT_LE(f, 1);
    Vector2 d = r.InDisc();
    ASSERT_LE(d.Length(), 1.0f + 1e-6f);
  }
  EXPECT_TRUE(sawLow && sawHighMinusOne);
  EXPECT_EQ(r.Int(5, 5), 5) << "an empty range returns its start";
  // A reversed range counts as empty as well and gives its start.
  EXPECT_EQ(r.Int(5, 2), 5);
  EXPECT_EQ(r.Float(2, 2), 2);
  // Equal seeds must give equal sequences, which is what makes a run repeatable.
  RandomStream a(7), b(7);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(a.NextU32(), b.NextU32());
}

}  // namespace
}  // namespace snake
