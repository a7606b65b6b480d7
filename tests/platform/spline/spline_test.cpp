// The spline's points: the new-point defaults, world-space setting and reading on a moved object,
// and smooth handles worked out from the neighbours.
#include <gtest/gtest.h>

#include "support/vector_assertions.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/spline/spline.h"

namespace snake {
namespace {

using testing::VectorsNear;

class SplineTest : public ::testing::Test {
 protected:
  Scene scene;
  SceneObject& object = scene.CreateObject("Tube");
  Spline& spline = object.Attach<Spline>();
};

TEST(SplinePoint, NewPointHasSizeOneWhiteUpAndTangentsAtItsPosition) {
  SplinePoint p({1, 2, 3});
  EXPECT_EQ(p.size, 1);
  EXPECT_EQ(p.color, Color::White());
  EXPECT_EQ(p.normal, Vector3::Up());
  EXPECT_EQ(p.type, SplinePointType::Smooth);
  EXPECT_EQ(p.tangent, (Vector3{1, 2, 3}));
  EXPECT_EQ(p.tangent2, (Vector3{1, 2, 3}));
}

TEST_F(SplineTest, WorldPointsOnAMovedObjectReadBackInWorldAndStoreLocally) {
  object.GetTransform().SetPosition({10, 0, 0});
  object.GetTransform().SetEulerAngles({0, 90, 0});
  SplinePoint pts[] = {SplinePoint({10, 1, 0}), SplinePoint({11, 1, 0})};
  spline.SetPoints(pts);
  EXPECT_TRUE(VectorsNear(spline.GetPointPosition(1), {11, 1, 0}, 1e-4f));
  // 90 degrees about y turns local +z onto world +x: the second point lies 1 along local z.
  EXPECT_TRUE(VectorsNear(spline.GetPointPosition(1, SplineSpace::Local), {0, 1, 1}, 1e-4f));
  spline.SetPointPosition(0, {10, 2, 0});
  EXPECT_TRUE(VectorsNear(spline.GetPoint(0).position, {10, 2, 0}, 1e-4f));
  EXPECT_TRUE(VectorsNear(spline.GetPoint(0).tangent, {10, 2, 0}, 1e-4f));  // the handle moved with the point
}

TEST_F(SplineTest, SizeAndColourOfOnePoint) {
  SplinePoint pts[] = {SplinePoint({0, 0, 0}), SplinePoint({1, 0, 0}), SplinePoint({2, 0, 0})};
  spline.SetPoints(pts);
  spline.SetPointSize(1, 0.4f);
  spline.SetPointColor(2, {1, 0.2f, 0.3f, 1});
  EXPECT_FLOAT_EQ(spline.GetPointSize(1), 0.4f);
  EXPECT_FLOAT_EQ(spline.GetPointSize(0), 1.0f);
  EXPECT_EQ(spline.GetPointColor(2), (Color{1, 0.2f, 0.3f, 1}));
}

TEST_F(SplineTest, OutOfRangeIndexIsReportedAndIgnored) {
  Log::SetEchoErrors(false);
  Log::Clear();
  spline.SetPointSize(3, 2);
  EXPECT_TRUE(Log::Contains("out of range", LogLevel::Error));
  EXPECT_EQ(spline.PointCount(), 0);
  Log::SetEchoErrors(true);
}

TEST_F(SplineTest, SmoothCurvePassesThroughItsPointsAndBendsBetween) {
  SplinePoint pts[] = {SplinePoint({0, 0, 0}), SplinePoint({1, 1, 0}), SplinePoint({2, 0, 0})};
  spline.SetPoints(pts);
  EXPECT_TRUE(VectorsNear(spline.LocalPositionAt(0, 0), {0, 0, 0}, 1e-4f));
  EXPECT_TRUE(VectorsNear(spline.LocalPositionAt(0, 1), {1, 1, 0}, 1e-4f));
  EXPECT_TRUE(VectorsNear(spline.LocalPositionAt(1, 1), {2, 0, 0}, 1e-4f));
  // The middle point's handles lie along the chord of its neighbours, so the top is round.
  EXPECT_TRUE(VectorsNear(spline.LocalInHandle(1), {1 - 2.0f / 6, 1, 0}, 1e-4f));
  EXPECT_TRUE(VectorsNear(spline.LocalOutHandle(1), {1 + 2.0f / 6, 1, 0}, 1e-4f));
  EXPECT_GT(spline.LocalPositionAt(0, 0.5f).y, 0.5f);
}

TEST_F(SplineTest, VersionGrowsWithEveryChange) {
  uint64_t v = spline.Version();
  SplinePoint pts[] = {SplinePoint({0, 0, 0}), SplinePoint({1, 0, 0})};
  spline.SetPoints(pts);
  EXPECT_GT(spline.Version(), v);
  v = spline.Version();
  spline.SetPointSize(0, 2);
  EXPECT_GT(spline.Version(), v);
}

}  // namespace
}  // namespace snake
