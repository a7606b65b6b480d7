// Position, rotation and scale of a scene object relative to its parent, and the hierarchy itself.
// World values are composed on demand from the ancestors. Euler angles read back the triple last
// written for as long as the rotation has not been changed another way.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/math/quaternion.h"
#include "platform/math/vector.h"

namespace snake {

class SceneObject;

enum class Space { Self, World };

class Transform {
 public:
  explicit Transform(SceneObject* owner) : owner_(owner) {}

  SceneObject& Object() const { return *owner_; }

  // --- local pose
  Vector3 LocalPosition() const { return localPosition_; }
  Quaternion LocalRotation() const { return localRotation_; }
  Vector3 LocalScale() const { return localScale_; }
  Vector3 LocalEulerAngles() const;
  void SetLocalPosition(Vector3 p);
  void SetLocalRotation(Quaternion q);
  void SetLocalEulerAngles(Vector3 degrees);
  void SetLocalScale(Vector3 s);

  // --- world pose (the first two inline: read many times a step, and a root's is its local one)
  Vector3 Position() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }
  Quaternion Rotation() const {
    return parent_ ? (parent_->Rotation() * localRotation_).Normalized() : localRotation_;
  }
  Vector3 EulerAngles() const;
  // Product of the scales down the hierarchy (no shear is modelled).
  Vector3 LossyScale() const;
  void SetPosition(Vector3 p);
  void SetRotation(Quaternion q);
  void SetEulerAngles(Vector3 degrees);
  void SetPositionAndRotation(Vector3 p, Quaternion q);

  Vector3 Right() const { return Rotation() * Vector3::Right(); }
  Vector3 Up() const { return Rotation() * Vector3::Up(); }
  Vector3 Forward() const { return Rotation() * Vector3::Forward(); }

  // Turns by Euler angles about the object's own axes (Space::Self) or the world's.
  void Rotate(Vector3 eulerDegrees, Space space = Space::Self);
  void Translate(Vector3 delta, Space space = Space::Self);

  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;
  Vector3 TransformDirection(Vector3 local) const { return Rotation() * local; }
  Vector3 InverseTransformDirection(Vector3 world) const { return Rotation().Inverse() * world; }

  // --- hierarchy
  Transform* Parent() const { return parent_; }
  // Re-parents; with keepWorldPose the world pose stays and the local pose is recomputed.
  void SetParent(Transform* parent, bool keepWorldPose = true);
  // Detaches from the parent keeping the world pose.
  void Detach() { SetParent(nullptr, true); }
  Transform& Root();
  // Children in order, destroyed ones included until the end of the frame.
  int ChildCount() const { return static_cast<int>(children_.size()); }
  Transform& Child(int index) const { return *children_[static_cast<size_t>(index)]; }
  const std::vector<Transform*>& Children() const { return children_; }
  int SiblingIndex() const;
  bool IsChildOf(const Transform& ancestor) const;

  // Grows every time this pose or an ancestor's is written by anything but the physics write-back;
  // physics compares it to know when a body was teleported.
  uint64_t PoseVersion() const;
  // The physics write-back: sets the world pose without counting as a teleport.
  void SetPoseFromPhysics(Vector3 p, Quaternion q);
  // Changes whenever this pose or an ancestor's is written in any way, the physics write-back and
  // re-parenting included: while it stays the same, so does the world pose. (Stamps come from one
  // process-wide counter, so a move anywhere up the hierarchy always makes it larger.)
  uint64_t MoveStamp() const;

 private:
  friend class SceneObject;
  friend class Scene;
  bool OnlyMoves() const;
  void Touch() { Written(); eulerHintValid_ = false; }
  void Written() { ++ownVersion_; Moved(); }
  void Moved() { moveStamp_ = ++lastMoveStamp_; }
  void RemoveChild(Transform* child);

  SceneObject* owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vector3 localPosition_{};
  Quaternion localRotation_{};
  Vector3 localScale_{1, 1, 1};
  Vector3 eulerHint_{};
  bool eulerHintValid_ = false;
  uint64_t ownVersion_ = 0;
  uint64_t moveStamp_ = 0;
  static inline uint64_t lastMoveStamp_ = 0;
};

}  // namespace snake
