// Template finders of SceneObject; included at the end of scene_object.h.
#pragma once

#include "platform/core/component.h"

namespace snake {

// Returns the first match in attachment order, with base classes matching through dynamic_cast.
// Disabled components and inactive objects count.
template <typename T>
T* SceneObject::GetComponent() const {
  for (const auto& c : components_) {
    if (!c->IsAlive()) continue;
    if (auto* t = dynamic_cast<T*>(c.get())) return t;
  }
  return nullptr;
}

template <typename T>
T* SceneObject::GetComponentInParent() const {
  for (const Transform* t = &transform_; t; t = t->Parent()) {
    // A destroyed object is passed over, but the climb goes on to its ancestors.
    if (t->Object().IsDestroyed()) continue;
    if (auto* c = t->Object().GetComponent<T>()) return c;
  }
  return nullptr;
}

// Depth first: the object's own components, then each child's whole subtree. Unlike GetComponent,
// it skips disabled components by default; includeInactive admits both those and inactive objects.
template <typename T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
  // Cuts off the whole subtree, since nothing below an inactive object is active in the hierarchy.
  if (IsDestroyed() || (!includeInactive && !activeInHierarchy_)) return nullptr;
  for (const auto& c : components_) {
    if (!c->IsAlive() || (!includeInactive && !c->Enabled())) continue;
    if (auto* t = dynamic_cast<T*>(c.get())) return t;
  }
  for (const Transform* child : transform_.Children()) {
    if (auto* found = child->Object().template GetComponentInChildren<T>(includeInactive)) return found;
  }
  return nullptr;
}

// Appends in the same order and never clears out, so results of several calls can be gathered in
// one vector.
template <typename T>
void SceneObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
  if (IsDestroyed() || (!includeInactive && !activeInHierarchy_)) return;
  for (const auto& c : components_) {
    if (!c->IsAlive() || (!includeInactive && !c->Enabled())) continue;
    if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  }
  for (const Transform* child : transform_.Children()) {
    child->Object().template GetComponentsInChildren<T>(out, includeInactive);
  }
}

}  // namespace snake
