// The tube along a spline: its vertex count, radius following the point sizes, the round tip, v
// running with the texture scale and offset, bounds that follow the points, rebuilding into the
// same buffers, and a steady rebuild that matches a fresh one whatever changed.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/scene.h"
#include "platform/spline/spline.h"
#include "platform/spline/tube_generator.h"
#include "platform/spline/tube_mesh.h"

namespace snake {
namespace {

std::vector<SplinePoint> Straight(int n, float spacing = 0.2f) {
  std::vector<SplinePoint> pts;
  for (int i = 0; i < n; ++i) pts.emplace_back(Vector3{spacing * static_cast<float>(i), 0, 0});
  for (auto& p : pts) p.normal = {0, 0, 1};
  return pts;
}

TEST(TubeMesh, VertexCountIsRingsTimesSidesWithTheSeam) {
  struct Case { int points, sides, rings; };
  for (Case c : {Case{2, 3, 1}, Case{5, 12, 4}, Case{202, 8, 3}}) {
    TubeShape shape;
    shape.sides = c.sides;
    shape.ringsPerSegment = c.rings;
    MeshData mesh;
    BuildTubeMesh(Straight(c.points), shape, mesh);
    int expected = ((c.points - 1) * c.rings + 1) * (c.sides + 1);
    EXPECT_EQ(mesh.VertexCount(), expected) << c.points << " points";
    EXPECT_EQ(TubeVertexCount(shape, c.points), expected);
    EXPECT_EQ(mesh.TriangleCount(), (c.points - 1) * c.rings * c.sides * 2);
  }
}

TEST(TubeMesh, ARoundTipClosesTheLastSegmentWithoutAKinkAndFacesForwardAtTheEnd) {
  auto pts = Straight(4);
  pts[2].size = 0.85f;
  pts[3].size = 0.01f;  // a tail tip
  TubeShape shape;
  shape.radius = 0.15f;
  shape.ringsPerSegment = 4;
  shape.roundTip = true;
  MeshData round, cone;
  BuildTubeMesh(pts, shape, round);
  shape.roundTip = false;
  BuildTubeMesh(pts, shape, cone);
  const int stride = shape.sides + 1;
  auto radiusAt = [&](const MeshData& m, int ring) {
    Vector3 centre{0.2f * static_cast<float>(ring) / static_cast<float>(shape.ringsPerSegment), 0, 0};
    return Distance(m.positions[static_cast<size_t>(ring * stride)], centre);
  };
  const int last = 3 * shape.ringsPerSegment;
  EXPECT_NEAR(radiusAt(round, last - 4), 0.15f * 0.85f, 1e-4f) << "the segment starts at the point's size";
  EXPECT_NEAR(radiusAt(round, last), 0.15f * 0.01f, 1e-4f) << "and ends at the tip's";
  EXPECT_NEAR(radiusAt(round, last - 3), 0.15f * (0.01f + 0.84f * std::sqrt(1 - 0.0625f)), 1e-4f);
  EXPECT_GT(radiusAt(round, last - 2), radiusAt(cone, last - 2) + 0.03f) << "fuller than the cone";
  EXPECT_NEAR(radiusAt(round, 4), radiusAt(cone, 4), 1e-6f) << "the segments before the last are untouched";
  // The tip's normals face along the tube (+x); a cone's stay across it.
  EXPECT_GT(round.normals[static_cast<size_t>(last * stride)].x, 0.99f);
  EXPECT_NEAR(cone.normals[static_cast<size_t>(last * stride)].x, 0, 1e-5f);
  EXPECT_NEAR(round.normals[static_cast<size_t>((last - 4) * stride)].x, 0, 1e-5f) << "no kink where it begins";
}

TEST(TubeMesh, FewerThanTwoPointsGiveNoMesh) {
  MeshData mesh;
  BuildTubeMesh(Straight(1), TubeShape{}, mesh);
  EXPECT_EQ(mesh.VertexCount(), 0);
}

TEST(TubeMesh, RingRadiusIsTubeRadiusTimesPointSize) {
  auto pts = Straight(4);
  pts[0].size = 0.4f;
  pts[2].size = 2.0f;
  TubeShape shape;
  shape.radius = 0.15f;
  MeshData mesh;
  BuildTubeMesh(pts, shape, mesh);
  int stride = shape.sides + 1;
  for (int point = 0; point < 4; ++point) {
    int ring = point * shape.ringsPerSegment;
    for (int j = 0; j < shape.sides; ++j) {
      float r = Distance(mesh.positions[static_cast<size_t>(ring * stride + j)], pts[static_cast<size_t>(point)].position);
      EXPECT_NEAR(r, 0.15f * pts[static_cast<size_t>(point)].size, 1e-4f) << "point " << point;
    }
  }
}

TEST(TubeMesh, VRunsFromOffsetToOffsetPlusScaleAlongTheTube) {
  TubeShape shape;
  shape.textureScale = {1, 7.0f / 3};
  shape.textureOffset = {0, -7.0f / 3};
  MeshData mesh;
  BuildTubeMesh(Straight(9), shape, mesh);
  EXPECT_NEAR(mesh.uvs.front().y, -7.0f / 3, 1e-5f);
  EXPECT_NEAR(mesh.uvs.back().y, 0.0f, 1e-5f);
  // Evenly along the points: the ring at point 4 of 8 segments is half way.
  int stride = shape.sides + 1;
  EXPECT_NEAR(mesh.uvs[static_cast<size_t>(4 * shape.ringsPerSegment * stride)].y, -7.0f / 3 + 7.0f / 6, 1e-5f);
  // u goes once round with scale x.
  EXPECT_NEAR(mesh.uvs[static_cast<size_t>(shape.sides)].x, 1.0f, 1e-5f);
}

TEST(TubeMesh, TrianglesFaceOutwards) {
  MeshData mesh;
  BuildTubeMesh(Straight(3), TubeShape{}, mesh);
  for (size_t i = 0; i < mesh.indices.size(); i += 3) {
    Vector3 a = mesh.positions[mesh.indices[i]], b = mesh.positions[mesh.indices[i + 1]],
            c = mesh.positions[mesh.indices[i + 2]];
    Vector3 centre = (a + b + c) / 3;
    Vector3 outward = Vector3{0, centre.y, centre.z};  // the tube runs along x
    ASSERT_GT(Dot(Cross(b - a, c - a), outward), 0) << "triangle " << i / 3;
  }
}

TEST(TubeMesh, ColoursBlendBetweenPoints) {
  auto pts = Straight(2);
  pts[1].color = {1, 0, 0, 1};
  TubeShape shape;
  shape.ringsPerSegment = 2;
  MeshData mesh;
  BuildTubeMesh(pts, shape, mesh);
  Color mid = mesh.colors[static_cast<size_t>(shape.sides + 1)];
  EXPECT_NEAR(mid.g, 0.5f, 1e-5f);
  EXPECT_NEAR(mid.r, 1.0f, 1e-5f);
}

class TubeGeneratorTest : public ::testing::Test {
 protected:
  Scene scene;
  SceneObject& object = scene.CreateObject("Tube");
  Spline& spline = object.Attach<Spline>();
  TubeGenerator& tube = object.Attach<TubeGenerator>();
};

TEST_F(TubeGeneratorTest, BoundsFollowThePoints) {
  auto pts = Straight(5);
  spline.SetPoints(pts);
  Bounds before = tube.Rebuild().bounds;
  EXPECT_NEAR(before.max.x, 0.8f, 1e-3f);
  spline.SetPointPosition(4, {3, 2, 0});
  Bounds after = tube.Rebuild().bounds;
  // The end ring stands across the last stretch, so it reaches at most a radius past the point.
  EXPECT_GT(after.max.x, 3.0f);
  EXPECT_LE(after.max.x, 3.15f + 1e-4f);
  EXPECT_GT(after.max.y, 2);
}

TEST_F(TubeGeneratorTest, RendererOnTheObjectDrawsTheTube) {
  auto* renderer = object.GetComponent<MeshRenderer>();
  ASSERT_NE(renderer, nullptr);
  EXPECT_EQ(renderer->Source(), &tube);
}

TEST_F(TubeGeneratorTest, SteadyRebuildReusesItsBuffers) {
  spline.SetPoints(Straight(50));
  const MeshData& mesh = tube.Rebuild();
  const Vector3* positions = mesh.positions.data();
  const uint32_t* indices = mesh.indices.data();
  for (int i = 0; i < 3; ++i) {
    spline.SetPointPosition(10, {2, 0.1f * static_cast<float>(i), 0});
    tube.Rebuild();
  }
  EXPECT_EQ(mesh.positions.data(), positions);
  EXPECT_EQ(mesh.indices.data(), indices);
}

TEST_F(TubeGeneratorTest, DrawnBetweenStepsWithBlendedPoints) {
  spline.SetPoints(Straight(3));
  tube.CaptureStep();
  spline.SetPointPosition(2, {1.4f, 0, 0});
  tube.CaptureStep();
  // Half a step past the last one: the end point is drawn half way, 0.4 + 1.4 over 2.
  const MeshData& mesh = tube.MeshForDrawing(0.5f);
  EXPECT_NEAR(mesh.bounds.max.x, 0.9f, 0.02f);
}

// The mesher keeps what has not changed and writes what has, so a rebuild matches a mesh built
// afresh from the same points and shape whatever changed in between.
TEST(TubeMesher, RebuildMatchesAFreshBuildAfterEachKindOfChange) {
  struct Case {
    const char* change;
    void (*apply)(std::vector<SplinePoint>&, TubeShape&, MeshData&);
  } cases[] = {
      {"points moved", [](auto& p, auto&, auto&) { p[3].position.y += 0.5f; }},
      {"a colour", [](auto& p, auto&, auto&) { p[2].color = {0, 0, 1, 1}; }},
      {"the texture scale", [](auto&, auto& s, auto&) { s.textureScale = {2, 5}; }},
      {"the texture offset", [](auto&, auto& s, auto&) { s.textureOffset = {0.5f, -1}; }},
      {"the side count", [](auto&, auto& s, auto&) { s.sides = 7; }},
      {"the length", [](auto& p, auto&, auto&) { p.push_back(SplinePoint(Vector3{2, 0, 0})); }},
      {"the mesh emptied by someone else", [](auto&, auto&, auto& m) { m.Clear(); m.MarkChanged(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    std::vector<SplinePoint> points = Straight(6);
    TubeShape shape;
    MeshData mesh;
    TubeMesher mesher;
    mesher.Build(points, shape, mesh);
    c.apply(points, shape, mesh);
    mesher.Build(points, shape, mesh);
    MeshData fresh;
    BuildTubeMesh(points, shape, fresh);
    ASSERT_EQ(mesh.VertexCount(), fresh.VertexCount());
    EXPECT_EQ(mesh.indices, fresh.indices);
    EXPECT_EQ(mesh.uvs, fresh.uvs);
    EXPECT_EQ(mesh.colors, fresh.colors);
    EXPECT_EQ(mesh.positions, fresh.positions);
  }
}

}  // namespace
}  // namespace snake
