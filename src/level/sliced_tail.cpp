#include "level/sliced_tail.h"

#include <cmath>

#include "platform/physics/capsule_collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/spline/spline.h"
#include "platform/spline/tube_generator.h"

namespace snake {

void SlicedTail::DeclareFields(Fields<SlicedTail>& f) {
  f.Field("slicedSpline", &SlicedTail::slicedSpline)
      .Field("slices", &SlicedTail::slices)
      .Field("frontSlices", &SlicedTail::frontSlices);
}

void SlicedTail::SetSplineSlice(SceneObject& slice) {
  slicedSpline = &slice;
  spline_ = slice.GetComponent<Spline>();
  tube_ = slice.GetComponent<TubeGenerator>();
}

Spline* SlicedTail::TailSpline() const { return spline_.Get(); }

void SlicedTail::CreatePoints() {
  const int n = static_cast<int>(slices.size());
  SceneObject* first = n > 0 ? slices.front().Get() : nullptr;
  if (!first) return;
  const Transform& frontT = first->GetTransform();

  std::vector<SplinePoint> points(static_cast<size_t>(n) + 3);
  points[0] = SplinePoint(frontT.Position() + frontT.Up() * kCapOffset, 0);
  points[1] = SplinePoint(frontT.Position() + frontT.Up() * kCapInnerOffset, 0.75f);
  for (int k = 0; k < n; ++k) {
    SceneObject* piece = slices[static_cast<size_t>(k)].Get();
    Vector3 at = piece ? piece->GetTransform().Position() : frontT.Position();
    float size = k == n - 1 ? 0.5f : k == n - 2 ? 0.85f : 1.0f;
    points[static_cast<size_t>(k) + 2] = SplinePoint(at, size);
  }
  SceneObject* last = slices.back().Get();
  const Transform& lastT = last ? last->GetTransform() : frontT;
  points[static_cast<size_t>(n) + 2] = SplinePoint(lastT.Position() - lastT.Up() * kTipOffset, 0.1f);
  for (int i = 0; i < n; ++i) points[static_cast<size_t>(i)].normal = {0, 0, 1};
  points[static_cast<size_t>(n) + 1].normal = {0, 0, 1};

  // The tail's end piece takes the end shape of a body's last segment.
  if (last) {
    if (auto* capsule = last->GetComponent<CapsuleCollider>()) {
      capsule->radius = kEndRadius;
      capsule->height = kEndHeight;
    }
    if (auto* rb = last->GetComponent<RigidBody>()) rb->mass = kEndMass;
  }

  if (Spline* spline = TailSpline()) spline->SetPoints(points, SplineSpace::World);
  // A third of the texture per segment, offset so the pattern runs on from the body's.
  if (TubeGenerator* tube = tube_.Get()) {
    tube->SetTextureScale({1, static_cast<float>(n) / 3.0f});
    tube->SetTextureOffset({0, -static_cast<float>(frontSlices) / 3.0f});
  }

  const Vector3 u = frontT.Up();
  const float strength = kKick * std::sqrt(static_cast<float>(n));
  for (int k = 0; k < n; ++k) {
    SceneObject* piece = slices[static_cast<size_t>(k)].Get();
    RigidBody* rb = piece ? piece->GetComponent<RigidBody>() : nullptr;
    if (rb) rb->AddForce((Vector3::Up() * 2 - u) * (strength / static_cast<float>(k + 1)), ForceMode::Force);
  }
}

void SlicedTail::OnPhysicsStep() {
  Spline* spline = TailSpline();
  const int n = static_cast<int>(slices.size());
  if (!spline || n == 0 || spline->PointCount() != n + 3) return;
  SceneObject* first = slices.front().Get();
  SceneObject* last = slices.back().Get();
  if (first) {
    const Transform& t = first->GetTransform();
    spline->SetPointPosition(0, t.Position() + t.Up() * kCapOffset);
    spline->SetPointPosition(1, t.Position() + t.Up() * kCapInnerOffset);
  }
  for (int k = 0; k < n; ++k)
    if (SceneObject* piece = slices[static_cast<size_t>(k)].Get())
      spline->SetPointPosition(k + 2, piece->GetTransform().Position());
  if (last) {
    const Transform& t = last->GetTransform();
    spline->SetPointPosition(n + 2, t.Position() - t.Up() * kTipOffset);
  }
}

}  // namespace snake
