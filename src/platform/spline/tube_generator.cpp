/*
 * Meshes the spline's points, either as they stand or blended between the last two physics steps,
 * and serves the result to the MeshRenderer as its source. CaptureStep records the positions with
 * the spline's version, and MeshForDrawing blends only while that record still matches. Both ways
 * build into the same mesh_, so a reference handed out earlier shows the newest build.
 */
#include "platform/spline/tube_generator.h"

#include "platform/core/scene_object.h"
#include "platform/math/functions.h"
#include "platform/spline/spline.h"

namespace snake {

void TubeGenerator::DeclareFields(Fields<TubeGenerator>& f) {
  f.Field("sides", &TubeGenerator::sides)
      .Field("ringsPerSegment", &TubeGenerator::ringsPerSegment)
      .Field("radius", &TubeGenerator::radius)
      .Field("textureScale", &TubeGenerator::textureScale)
      .Field("textureOffset", &TubeGenerator::textureOffset)
      .Field("roundTip", &TubeGenerator::roundTip);
}

void TubeGenerator::OnCreate() {
  MeshRenderer* renderer = GetComponent<MeshRenderer>();
  if (!renderer) {
    renderer = &Object().Attach<MeshRenderer>();
  }
  renderer->mesh.clear();
  renderer->SetMesh(nullptr);
  renderer->SetMeshSource(this);
}

// Detaches only if the renderer still draws from this component, leaving another source in place;
// otherwise the renderer would keep a pointer to a destroyed object.
void TubeGenerator::OnDestroy() {
  if (MeshRenderer* renderer = GetComponent<MeshRenderer>())
    if (renderer->Source() == this) renderer->SetMeshSource(nullptr);
}

Spline* TubeGenerator::GetSpline() const { return GetComponent<Spline>(); }

TubeShape TubeGenerator::Shape() const {
  return {sides, ringsPerSegment, radius, textureScale, textureOffset, roundTip};
}

void TubeGenerator::BuildFrom(const std::vector<SplinePoint>& points) { mesher_.Build(points, Shape(), mesh_); }

const MeshData& TubeGenerator::Rebuild() {
  if (Spline* spline = GetSpline()) BuildFrom(spline->LocalPoints());
  else mesh_.Clear();
  return mesh_;
}

void TubeGenerator::CaptureStep() {
  Spline* spline = GetSpline();
  if (!spline) return;
  const auto& points = spline->LocalPoints();
  // The swap recycles both buffers: the last step becomes the previous one and the oldest is
  // overwritten.
  previousStep_.swap(lastStep_);
  lastStep_.resize(points.size());
  for (size_t i = 0; i < points.size(); ++i) lastStep_[i] = points[i].position;
  bool sameCount = previousStep_.size() == lastStep_.size();
  // Blending pairs positions by index, so a changed point count restarts at 1 and the next step
  // with the same count makes it 2.
  stepsSeen_ = sameCount ? std::min(stepsSeen_ + 1, 2) : 1;
  capturedVersion_ = spline->Version();
}

const MeshData& TubeGenerator::MeshForDrawing(float stepBlend) {
  Spline* spline = GetSpline();
  if (!spline) {
    mesh_.Clear();
    return mesh_;
  }
  const auto& points = spline->LocalPoints();
  // Blend only points that nothing has moved since the step recorded them.
  bool blend = stepsSeen_ >= 2 && spline->Version() == capturedVersion_ && lastStep_.size() == points.size();
  if (!blend) return Rebuild();
  drawPoints_.resize(points.size());
  for (size_t i = 0; i < points.size(); ++i) {
    SplinePoint p = points[i];
    // With x = 2 at the previous step, 3 at the last and a blend of 0.25, the point is drawn at
    // 2.25 and its handles shift by -0.75. Only the copy moves, so the spline's version stays as
    // it was.
    Vector3 at = Lerp(previousStep_[i], lastStep_[i], stepBlend);
    Vector3 delta = at - p.position;
    p.position = at;
    p.tangent += delta;
    p.tangent2 += delta;
    drawPoints_[i] = p;
  }
  BuildFrom(drawPoints_);
  return mesh_;
}

}  // namespace snake
