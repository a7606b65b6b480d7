// A named object of the scene: a layer, an active flag, a transform and its components. It takes
// part in the game only while it and all its ancestors are active.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/handle.h"
#include "platform/core/transform.h"

namespace snake {

class Component;
class Scene;

class SceneObject : public Tracked {
 public:
  SceneObject(Scene* scene, std::string name);
  ~SceneObject() override;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  int Layer() const { return layer_; }
  void SetLayer(int layer);
  Scene& GetScene() const { return *scene_; }

  Transform& GetTransform() { return transform_; }
  const Transform& GetTransform() const { return transform_; }

  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  // Immediate: deactivating runs OnDisable and ends the object's routines; activating runs OnEnable
  // (and OnCreate the first time).
  void Activate(bool active);
  bool IsDestroyed() const { return !IsAlive(); }

  // --- hierarchy shortcuts
  SceneObject* Parent() const;
  SceneObject& Root();
  int ChildCount() const { return transform_.ChildCount(); }
  SceneObject& Child(int index) const;
  // Child by name, then a '/'-separated path below it; nullptr when absent or destroyed.
  SceneObject* Find(const std::string& path) const;
  // Path from the scene root, "/A/B/C".
  std::string Path() const;

  // --- components
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
  // Adds a component at run time; its OnCreate and OnEnable run before this returns (when active).
  template <typename T, typename... Args>
  T& Attach(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *c;
    AddComponent(std::move(c), /*runCreate=*/true);
    return ref;
  }
  // Adds a component built elsewhere (the content loader), optionally deferring OnCreate.
  Component& AddComponent(std::unique_ptr<Component> c, bool runCreate);

  // Finders skip disabled components only where noted; destroyed ones always.
  template <typename T> T* GetComponent() const;
  template <typename T> T* GetComponentInParent() const;        // self, then ancestors
  template <typename T> T* GetComponentInChildren(bool includeInactive = false) const;
  template <typename T> void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;

 private:
  friend class Scene;
  friend class Transform;
  void RefreshActiveInHierarchy(bool parentActive);

  Scene* scene_;
  std::string name_;
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  Transform transform_{this};
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace snake

#include "platform/core/component.h"
#include "platform/core/scene_object_inl.h"
