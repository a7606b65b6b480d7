/*
 * Stores each pose relative to the parent and works out world values by walking up the parent
 * chain. World setters convert into the parent's space and then use the local ones. Reparenting
 * also keeps the scene's root list and the active flags in step, and runs the lifecycle hooks when
 * the active state changes.
 */
#include "platform/core/transform.h"

#include <algorithm>

#include "platform/core/scene.h"
#include "platform/core/scene_object.h"

namespace snake {

Vector3 Transform::LocalEulerAngles() const {
  // Many Euler triples describe one rotation, so the degrees last set are returned while the hint
  // is valid: a y of 370 reads back as 370.
  return eulerHintValid_ ? eulerHint_ : localRotation_.EulerAngles();
}

void Transform::SetLocalPosition(Vector3 p) {
  localPosition_ = p;
  Written();
}

void Transform::SetLocalRotation(Quaternion q) {
  localRotation_ = q.Normalized();
  Touch();
}

void Transform::SetLocalEulerAngles(Vector3 degrees) {
  localRotation_ = Quaternion::Euler(degrees);
  Touch();
  // Written after Touch, so nothing done there can discard the new hint.
  eulerHint_ = degrees;
  eulerHintValid_ = true;
}

void Transform::SetLocalScale(Vector3 s) {
  localScale_ = s;
  Written();
}

Vector3 Transform::EulerAngles() const {
  if (!parent_) return LocalEulerAngles();
  return Rotation().EulerAngles();
}

Vector3 Transform::LossyScale() const {
  // Multiplies scales along the chain and ignores rotation: 2 on the parent and 3 here give 6.
  return parent_ ? Scale(parent_->LossyScale(), localScale_) : localScale_;
}

void Transform::SetPosition(Vector3 p) {
  SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

void Transform::SetRotation(Quaternion q) {
  // Chosen so that the parent's rotation times the local one gives q.
  SetLocalRotation(parent_ ? parent_->Rotation().Inverse() * q : q);
}

void Transform::SetEulerAngles(Vector3 degrees) {
  if (!parent_) {
    // A root's world angles are its local ones, so this route keeps the exact degrees as the hint.
    SetLocalEulerAngles(degrees);
    return;
  }
  SetRotation(Quaternion::Euler(degrees));
}

void Transform::SetPositionAndRotation(Vector3 p, Quaternion q) {
  SetPosition(p);
  SetRotation(q);
}

void Transform::SetPoseFromPhysics(Vector3 p, Quaternion q) {
  // Same as SetPosition/SetRotation but without counting as a teleport.
  uint64_t keep = ownVersion_;
  bool hint = eulerHintValid_;
  Quaternion before = localRotation_;
  localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
  localRotation_ = (parent_ ? parent_->Rotation().Inverse() * q : q).Normalized();
  ownVersion_ = keep;
  Moved();
  // A body that did not turn keeps its Euler read-back.
  eulerHintValid_ = hint && Angle(before, localRotation_) < 1e-4f;
}

void Transform::Rotate(Vector3 eulerDegrees, Space space) {
  Quaternion delta = Quaternion::Euler(eulerDegrees);
  // Multiplying on the right turns about the object's own axes, on the left about the world's.
  if (space == Space::Self) SetLocalRotation(localRotation_ * delta);
  else SetRotation(delta * Rotation());
}

void Transform::Translate(Vector3 delta, Space space) {
  SetPosition(Position() + (space == Space::Self ? TransformDirection(delta) : delta));
}

// Turned and scaled by nothing (the tube's object, the holders of a level's pieces), a level of the
// hierarchy only moves a point: the same result without the rotation's arithmetic.
bool Transform::OnlyMoves() const {
  return localRotation_ == Quaternion::Identity() && localScale_ == Vector3::One();
}

Vector3 Transform::TransformPoint(Vector3 local) const {
  // Scale comes first, then rotation, then position. With scale 2, no rotation and x position 1, a
  // local x of 3 becomes 7.
  Vector3 p = OnlyMoves() ? local + localPosition_
                          : localRotation_ * Scale(localScale_, local) + localPosition_;
  return parent_ ? parent_->TransformPoint(p) : p;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  Vector3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
  if (OnlyMoves()) return p - localPosition_;
  // Undoes the steps in reverse order: the 7 above gives (7 - 1) / 2 = 3.
  Vector3 unrotated = localRotation_.Inverse() * (p - localPosition_);
  // An axis scaled to zero has no inverse, so its coordinate becomes 0 instead of infinity.
  auto safeDiv = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
  return {safeDiv(unrotated.x, localScale_.x), safeDiv(unrotated.y, localScale_.y),
          safeDiv(unrotated.z, localScale_.z)};
}

void Transform::SetParent(Transform* parent, bool keepWorldPose) {
  if (parent == parent_ || parent == this) return;
  if (parent && parent->IsChildOf(*this)) return;  // would make a cycle
  // The world pose has to be read before the links change, as it depends on the old parent.
  Vector3 worldPos = Position();
  Quaternion worldRot = Rotation();
  Vector3 worldScale = LossyScale();
  SceneObject& me = *owner_;
  // A transform is listed either among its parent's children or among the scene's roots, so it
  // leaves one list before joining the other.
  if (parent_) parent_->RemoveChild(this);
  else me.GetScene().RemoveRoot(&me);
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  else me.GetScene().roots_.push_back(&me);
  if (keepWorldPose) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    Vector3 ps = parent_ ? parent_->LossyScale() : Vector3::One();
    // A world scale of 6 under a parent scale of 2 gives a local 3. Under a zero parent scale the
    // world value is kept as the local one.
    auto safeDiv = [](float a, float b) { return b != 0 ? a / b : a; };
    localScale_ = {safeDiv(worldScale.x, ps.x), safeDiv(worldScale.y, ps.y), safeDiv(worldScale.z, ps.z)};
  }
  Written();
  bool parentActive = parent_ ? parent_->Object().ActiveInHierarchy() : true;
  bool wasActive = me.ActiveInHierarchy();
  me.RefreshActiveInHierarchy(parentActive);
  // Hooks run last, when links, pose and flags are all settled. Moving between two active parents
  // runs none.
  if (wasActive != me.ActiveInHierarchy()) {
    if (me.ActiveInHierarchy()) me.GetScene().OnSubtreeActivated(me);
    else me.GetScene().OnSubtreeDeactivated(me);
  }
}

Transform& Transform::Root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

int Transform::SiblingIndex() const {
  const auto& list = parent_ ? parent_->children_ : std::vector<Transform*>{};
  if (!parent_) {
    // Roots have no parent list, so their position comes from the scene.
    const auto& roots = owner_->GetScene().Roots();
    for (size_t i = 0; i < roots.size(); ++i)
      if (&roots[i]->GetTransform() == this) return static_cast<int>(i);
    return -1;
  }
  auto it = std::find(list.begin(), list.end(), this);
  return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

// A transform counts as a child of itself; SetParent and the routine stopping rely on this.
bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &ancestor) return true;
  return false;
}

uint64_t Transform::MoveStamp() const {
  uint64_t stamp = moveStamp_;
  // The newest stamp along the chain wins, so a moved ancestor counts as a move of this transform.
  for (const Transform* t = parent_; t; t = t->parent_) stamp = std::max(stamp, t->moveStamp_);
  return stamp;
}

uint64_t Transform::PoseVersion() const {
  uint64_t v = ownVersion_;
  // A sum shows a rise anywhere in the chain. With versions 3 here and 9 on the parent, a step to
  // 4 turns 12 into 13, while a maximum would stay at 9.
  for (const Transform* t = parent_; t; t = t->parent_) v += t->ownVersion_;
  return v;
}

// Leaves the child's parent_ untouched; SetParent overwrites it right afterwards.
void Transform::RemoveChild(Transform* child) {
  children_.erase(std::remove(children_.begin(), children_.end(), child), children_.end());
}

}  // namespace snake
