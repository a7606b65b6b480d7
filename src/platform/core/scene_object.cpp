/*
 * Keeps an object's active state, searches by path and takes ownership of components. An object
 * has its own flag and a cached one that combines it with its ancestors' flags; Activate updates
 * the cache for the whole subtree first and then lets the scene run the hooks. Added components
 * are registered with the scene before any of their hooks run.
 */
#include "platform/core/scene_object.h"

#include "platform/core/scene.h"

namespace snake {

SceneObject::SceneObject(Scene* scene, std::string name) : scene_(scene), name_(std::move(name)) {}

SceneObject::~SceneObject() = default;

// Clamps to 0 through 31: -1 becomes 0 and 40 becomes 31.
void SceneObject::SetLayer(int layer) {
  if (layer < 0) layer = 0;
  if (layer > 31) layer = 31;
  layer_ = layer;
}

void SceneObject::Activate(bool active) {
  if (IsDestroyed() || activeSelf_ == active) return;
  activeSelf_ = active;
  bool wasActive = activeInHierarchy_;
  Transform* parent = transform_.Parent();
  RefreshActiveInHierarchy(parent ? parent->Object().ActiveInHierarchy() : true);
  // Under an inactive parent only the object's own flag changes, and no hooks run until the parent
  // is activated.
  if (wasActive == activeInHierarchy_) return;
  if (activeInHierarchy_) scene_->OnSubtreeActivated(*this);
  else scene_->OnSubtreeDeactivated(*this);
}

void SceneObject::RefreshActiveInHierarchy(bool parentActive) {
  activeInHierarchy_ = parentActive && activeSelf_;
  for (Transform* child : transform_.Children()) child->Object().RefreshActiveInHierarchy(activeInHierarchy_);
}

SceneObject* SceneObject::Parent() const {
  Transform* p = transform_.Parent();
  return p ? &p->Object() : nullptr;
}

SceneObject& SceneObject::Root() { return transform_.Root().Object(); }

SceneObject& SceneObject::Child(int index) const { return transform_.Child(index).Object(); }

SceneObject* SceneObject::Find(const std::string& path) const {
  const SceneObject* current = this;
  size_t start = 0;
  // The bound includes the end, so "A/" reads a last empty part and returns A. An empty path
  // returns this object.
  while (start <= path.size()) {
    size_t slash = path.find('/', start);
    std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    // Parts are resolved one by one: "../B" steps to the parent and then to its child B. Going
    // above a root gives nullptr. With equal names the first live child is taken, without trying
    // the others.
    if (part == "..") {
      current = current->Parent();
      if (!current) return nullptr;
    } else if (!part.empty() && part != ".") {
      const SceneObject* next = nullptr;
      for (Transform* child : current->transform_.Children()) {
        if (!child->Object().IsDestroyed() && child->Object().Name() == part) {
          next = &child->Object();
          break;
        }
      }
      if (!next) return nullptr;
      current = next;
    }
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return const_cast<SceneObject*>(current);
}

std::string SceneObject::Path() const {
  std::string path = "/" + name_;
  for (SceneObject* p = Parent(); p; p = p->Parent()) path = "/" + p->Name() + path;
  return path;
}

Component& SceneObject::AddComponent(std::unique_ptr<Component> c, bool runCreate) {
  Component& ref = *c;
  ref.object_ = this;
  components_.push_back(std::move(c));
  // Registered before OnCreate, so a search by type made inside that hook can find the component.
  scene_->RegisterComponent(ref);
  // On an inactive object the hooks wait until it is activated.
  if (runCreate && activeInHierarchy_) scene_->CreateComponent(ref);
  return ref;
}

}  // namespace snake
