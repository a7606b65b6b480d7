// The scene: owns its objects and their components, runs the lifecycle hooks, schedules routines,
// defers freeing to the end of the frame, and holds the per-scene systems (physics, interface,
// drawing). The frame loop (loop.h) calls the passes in their fixed order.
#pragma once

#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/routine.h"
#include "platform/core/scene_object.h"
#include "platform/core/scene_system.h"

namespace snake {

class Scene {
 public:
  // Builds the registered systems. The newest scene becomes the active one.
  Scene();
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  // The scene the game is running (the newest one alive).
  static Scene* Active();

  // --- objects
  SceneObject& CreateObject(std::string name, Transform* parent = nullptr);
  const std::vector<SceneObject*>& Roots() const { return roots_; }
  // "/A/B" or "A/B" from the roots; skips destroyed objects.
  SceneObject* Find(const std::string& path) const;
  // Destroys at once in effect (Refs empty, hooks run, routines end); memory is freed at the end
  // of the frame. With a delay, the same happens once the game clock has advanced that far.
  void Destroy(SceneObject& object, float delaySeconds = 0);
  void Destroy(Component& component, float delaySeconds = 0);
  // Runs OnCreate/OnEnable for components added without them (content loading), in hierarchy order.
  void CreateComponents(SceneObject& root);

  // --- finding by type
  // First enabled component of type T on an active object, in creation order.
  template <typename T> T* FindFirst() const;
  // The one instance of T, also while its object is inactive; cached.
  template <typename T> T* FindSingleton();
  const std::vector<Component*>& AllComponents() const { return components_; }

  // --- systems
  template <typename T> T* GetSystem() const;
  SceneSystem& AddSystem(std::unique_ptr<SceneSystem> system);
  const std::vector<std::unique_ptr<SceneSystem>>& Systems() const { return systems_; }

  // --- routines
  RoutineHandle StartRoutine(Component& owner, Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopRoutinesOf(const Component& owner);
  int RunningRoutineCount() const;

  // --- the passes, in the order the frame loop calls them
  void RunPendingStarts();
  void PhysicsStep();
  void FramePass();
  void RunRoutines();
  void LayoutAndRender(bool render);
  void EndFrame();

  void RequestReload() { reloadRequested_ = true; }
  bool ReloadRequested() const { return reloadRequested_; }

 private:
  friend class SceneObject;
  friend class Component;
  friend class Transform;

  struct RoutineEntry {
    uint64_t id;
    Routine::Handle handle;
    Component* owner;
    Ref<Component> ownerRef;
    bool stopped;
  };
  struct DelayedDestroy {
    RefBase target;
    bool isObject;
    double due;
  };

  void RegisterComponent(Component& c);
  void CreateComponent(Component& c);
  void EnableComponent(Component& c);
  void DisableComponent(Component& c);
  void DestroyNow(SceneObject& object);
  void DestroyNow(Component& component);
  void OnSubtreeActivated(SceneObject& object);
  void OnSubtreeDeactivated(SceneObject& object);
  void StopRoutinesUnder(const SceneObject& object);
  void RemoveRoot(SceneObject* object);
  void RunDelayedDestroys();
  Component* FindSingletonUncached(const std::type_info& type,
                                   bool (*matches)(const Component&)) const;

  std::vector<std::unique_ptr<SceneObject>> objects_;
  std::vector<SceneObject*> roots_;
  std::vector<Component*> components_;
  std::vector<Component*> pendingStarts_;
  std::vector<Component*> startBatch_;  // the starts being run; trades storage with pendingStarts_
  std::vector<RoutineEntry> routines_;
  std::vector<DelayedDestroy> delayedDestroys_;
  struct SingletonEntry {
    Ref<Component> ref;
    uint64_t seenAdds = 0;
  };
  std::unordered_map<std::type_index, SingletonEntry> singletons_;
  uint64_t componentsAdded_ = 0;
  std::vector<std::unique_ptr<SceneSystem>> systems_;
  uint64_t lastRoutineId_ = 0;
  bool anyDestroyed_ = false;
  bool reloadRequested_ = false;
  bool tearingDown_ = false;
  Scene* previousActive_ = nullptr;
};

template <typename T>
T* Scene::FindFirst() const {
  for (Component* c : components_) {
    if (!c->IsActiveAndEnabled()) continue;
    if (auto* t = dynamic_cast<T*>(c)) return t;
  }
  return nullptr;
}

template <typename T>
T* Scene::FindSingleton() {
  auto key = std::type_index(typeid(T));
  auto it = singletons_.find(key);
  if (it != singletons_.end()) {
    if (Component* c = it->second.ref.Get()) return static_cast<T*>(c);
    // Known absent until another component is added.
    if (it->second.ref.slot == 0 && it->second.seenAdds == componentsAdded_) return nullptr;
  }
  Component* found = FindSingletonUncached(
      typeid(T), [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; });
  singletons_[key] = {Ref<Component>(found), componentsAdded_};
  return static_cast<T*>(found);
}

template <typename T>
T* Scene::GetSystem() const {
  for (const auto& s : systems_)
    if (auto* t = dynamic_cast<T*>(s.get())) return t;
  return nullptr;
}

// Scene singletons (LevelController, UIManager, FeverBar, IncrementalManager) are reached through
// Singleton<T>::Instance(): the active scene's one instance, or nullptr.
template <typename T>
struct Singleton {
  static T* Instance() {
    Scene* s = Scene::Active();
    return s ? s->FindSingleton<T>() : nullptr;
  }
};

}  // namespace snake
