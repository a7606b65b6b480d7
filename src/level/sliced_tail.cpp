#include "level/sliced_tail.h"

#include <cmath>

#include "platform/physics/capsule_collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/spline/spline.h"
#include "platform/spline/tube_generator.h"

namespace snake {

namespace {

// A round end of the tube, tip first: each point's distance beyond the edge of full thickness as a
// fraction of the tube's radius, and its size, which keeps the point's ring on a circle of that
// radius (size^2 + distance^2 = 1). The last point is the edge itself.
struct EndRing {
  float beyond, size;
};
constexpr EndRing kEnd[SlicedTail::kEndPoints] = {{1, 0}, {0.7f, 0.714f}, {0.3f, 0.954f}, {0, 1}};

// End point `k` (0 the tip) beyond `piece`, `outward` +1 ahead of it along its up axis, -1 behind.
Vector3 EndPosition(const Transform& piece, float outward, int k, float radius) {
  const Vector3 along = piece.Up() * outward;
  return piece.Position() + along * (SlicedTail::kHalfSegment + radius * kEnd[k].beyond);
}

}  // namespace

void SlicedTail::DeclareFields(Fields<SlicedTail>& f) {
  f.Field("slicedSpline", &SlicedTail::slicedSpline)
      .Field("slices", &SlicedTail::slices)
      .Field("frontSlices", &SlicedTail::frontSlices)
      .Field("kickDirection", &SlicedTail::kickDirection);
}

void SlicedTail::SetSplineSlice(SceneObject& slice) {
  slicedSpline = &slice;
  spline_ = slice.GetComponent<Spline>();
  tube_ = slice.GetComponent<TubeGenerator>();
}

Spline* SlicedTail::TailSpline() const { return spline_.Get(); }

float SlicedTail::TubeRadius() const {
  const TubeGenerator* tube = tube_.Get();
  return tube ? tube->radius * tube->GetTransform().LossyScale().x : kDefaultRadius;
}

// The points are made with the point constructor and all given the normal (0, 0, 1), as the
// body's are: rings that keep one orientation, so the tube never twists on itself.
void SlicedTail::CreatePoints() {
  const int n = static_cast<int>(slices.size());
  SceneObject* first = n > 0 ? slices.front().Get() : nullptr;
  if (!first) return;
  const Transform& frontT = first->GetTransform();
  SceneObject* last = slices.back().Get();
  const Transform& lastT = last ? last->GetTransform() : frontT;
  const float radius = TubeRadius();

  std::vector<SplinePoint> points;
  points.reserve(static_cast<size_t>(n + 2 * kEndPoints));
  for (int k = 0; k < kEndPoints; ++k) points.emplace_back(EndPosition(frontT, 1, k, radius), kEnd[k].size);
  for (int k = 0; k < n; ++k) {
    SceneObject* piece = slices[static_cast<size_t>(k)].Get();
    points.emplace_back(piece ? piece->GetTransform().Position() : frontT.Position(), 1.0f);
  }
  for (int k = kEndPoints - 1; k >= 0; --k) points.emplace_back(EndPosition(lastT, -1, k, radius), kEnd[k].size);
  for (SplinePoint& p : points) p.normal = {0, 0, 1};

  if (last) ShapeEndPiece(*last);
  if (Spline* spline = TailSpline()) spline->SetPoints(points, SplineSpace::World);
  // A third of the texture per segment, offset so the pattern runs on from the body's.
  if (TubeGenerator* tube = tube_.Get()) {
    tube->SetTextureScale({1, static_cast<float>(n) / 3.0f});
    tube->SetTextureOffset({0, -static_cast<float>(frontSlices) / 3.0f});
  }
  Kick(frontT.Up());
}

// The end piece had the body's thin end capsule; drawn round and full now, it rests on what the
// other pieces rest on.
void SlicedTail::ShapeEndPiece(SceneObject& last) const {
  if (auto* capsule = last.GetComponent<CapsuleCollider>()) {
    capsule->radius = kPieceRadius;
    capsule->height = kPieceHeight;
  }
  if (auto* rb = last.GetComponent<RigidBody>()) rb->mass = kEndMass;
}

// Once, as a continuous force for one step: the front piece hardest, longer tails harder.
void SlicedTail::Kick(const Vector3& frontUp) const {
  const int n = static_cast<int>(slices.size());
  const Vector3 direction = kickDirection.SqrLength() > 0 ? kickDirection : Vector3::Up() * 2 - frontUp;
  const float strength = kKick * std::sqrt(static_cast<float>(n));
  for (int k = 0; k < n; ++k) {
    SceneObject* piece = slices[static_cast<size_t>(k)].Get();
    RigidBody* rb = piece ? piece->GetComponent<RigidBody>() : nullptr;
    if (rb) rb->AddForce(direction * (strength / static_cast<float>(k + 1)), ForceMode::Force);
  }
}

void SlicedTail::OnPhysicsStep() {
  Spline* spline = TailSpline();
  const int n = static_cast<int>(slices.size());
  if (!spline || n == 0 || spline->PointCount() != n + 2 * kEndPoints) return;
  const float radius = TubeRadius();
  if (SceneObject* first = slices.front().Get())
    for (int k = 0; k < kEndPoints; ++k) spline->SetPointPosition(k, EndPosition(first->GetTransform(), 1, k, radius));
  for (int k = 0; k < n; ++k)
    if (SceneObject* piece = slices[static_cast<size_t>(k)].Get())
      spline->SetPointPosition(kEndPoints + k, piece->GetTransform().Position());
  if (SceneObject* last = slices.back().Get())
    for (int k = 0; k < kEndPoints; ++k)
      spline->SetPointPosition(n + 2 * kEndPoints - 1 - k, EndPosition(last->GetTransform(), -1, k, radius));
}

}  // namespace snake
