// Meshes a round tube along a run of spline points: rings of `sides` vertices, `ringsPerSegment`
// rings per spline segment plus the closing ring, each ring's radius the tube radius times the
// point sizes blended along the segment, vertex colours blended likewise. u runs around the tube,
// v along it from the first point to the last, both through the texture scale and offset:
// v = offset.y + scale.y * (distance along the points, in segments / segment count).
// With `roundTip` the last segment closes like the end of an egg instead of a cone: its radius
// falls along a quarter ellipse from the second-to-last point's size to the last point's, with
// no kink where it begins, and its surface leans forward to face along the tube at the tip.
// Builds into a caller's MeshData, reusing its capacity, so a steady rebuild allocates nothing.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/render/mesh_data.h"
#include "platform/spline/spline_point.h"

namespace snake {

struct TubeShape {
  int sides = 12;
  int ringsPerSegment = 4;
  float radius = 0.15f;
  Vector2 textureScale{1, 1};
  Vector2 textureOffset{0, 0};
  bool roundTip = false;
};

// Vertices a tube of that shape has along `pointCount` points (0 below two points).
int TubeVertexCount(const TubeShape& shape, int pointCount);
// Writes the whole mesh.
void BuildTubeMesh(std::span<const SplinePoint> points, const TubeShape& shape, MeshData& out);

// Rebuilds one tube into the same MeshData frame after frame. Only the positions, normals and
// bounds follow the moving points every time; the triangles, texture coordinates and colours are
// written again only when the tube's length, sides, texture placement or point colours have
// changed since its last build, or when something else has changed the mesh meanwhile.
class TubeMesher {
 public:
  void Build(std::span<const SplinePoint> points, const TubeShape& shape, MeshData& out);

 private:
  bool SurfaceStands(std::span<const SplinePoint> points, const TubeShape& shape, const MeshData& out) const;

  uint64_t builtVersion_ = 0;  // of the mesh as this mesher left it
  TubeShape shape_{};
  std::vector<Color> colors_;  // the point colours it was built with
};

}  // namespace snake
