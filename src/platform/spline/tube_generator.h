// Meshes a smooth tube along the Spline on the same object and hands it to that object's
// MeshRenderer (adding one when there is none). Radius and colour follow the points' sizes and
// colours; the texture scale and offset place the pattern along the tube. Each physics step the
// point positions are recorded, and a frame between steps is drawn with the points blended between
// the last two steps. The mesh is rebuilt into the same buffers each time, so once the tube has
// reached its size a rebuild allocates nothing.
#pragma once

#include <vector>

#include "platform/content/fields.h"
#include "platform/core/component.h"
#include "platform/render/mesh_renderer.h"
#include "platform/spline/tube_mesh.h"

namespace snake {

class Spline;

class TubeGenerator : public Component, public MeshSource {
  SNAKE_COMPONENT(TubeGenerator)
 public:
  int sides = 12;
  int ringsPerSegment = 4;
  float radius = 0.15f;
  Vector2 textureScale{1, 1};
  Vector2 textureOffset{0, 0};
  bool roundTip = false;  // the last segment ends round (see tube_mesh.h)

  static void DeclareFields(Fields<TubeGenerator>& f);
  void OnCreate() override;
  void OnDestroy() override;

  Spline* GetSpline() const;
  Vector2 TextureScale() const { return textureScale; }
  void SetTextureScale(Vector2 scale) { textureScale = scale; }
  Vector2 TextureOffset() const { return textureOffset; }
  void SetTextureOffset(Vector2 offset) { textureOffset = offset; }

  // Meshes the spline's current points now (local space of the object).
  const MeshData& Rebuild();
  const MeshData& Mesh() const { return mesh_; }
  Bounds LocalBounds() const { return mesh_.bounds; }

  // MeshSource
  void CaptureStep() override;
  const MeshData& MeshForDrawing(float stepBlend) override;

 private:
  TubeShape Shape() const;
  void BuildFrom(const std::vector<SplinePoint>& points);

  MeshData mesh_;
  TubeMesher mesher_;
  std::vector<SplinePoint> drawPoints_;
  std::vector<Vector3> previousStep_, lastStep_;
  uint64_t capturedVersion_ = 0;
  int stepsSeen_ = 0;
};

}  // namespace snake
