/*
 * Runs a scene's lifecycle. Objects own their components, and the scene keeps flat lists of raw
 * pointers over them for the passes. Creating, enabling and starting are separate steps: OnCreate
 * and OnEnable run at once, while OnStart waits in a queue for RunPendingStarts. Destroying runs
 * the hooks and invalidates at once, but leaves the memory and the list entries in place until
 * EndFrame, so loops and hooks can still hold pointers during a frame. Routines are coroutines
 * that get marked as stopped and are freed later, when none of them is executing.
 */
#include "platform/core/scene.h"

#include <algorithm>

#include "platform/core/clock.h"

namespace snake {
namespace {

// Returns a reference to the pointer, so the constructor and destructor can assign through it. The
// local static is initialised on first use, whatever the order of other static objects.
Scene*& ActiveScene() {
  static Scene* active = nullptr;
  return active;
}

// Due-time tolerance, so that a wait of 0.25 s at 1/60 s frames ends after exactly 15 frames.
constexpr double kTimeEpsilon = 1e-6;

// Visits the object before its children. ChildCount is read again on every step, so children
// appended by f are visited too.
template <typename F>
void ForEachInSubtree(SceneObject& object, F&& f) {
  f(object);
  // Children may be destroyed during the walk: index, never iterators.
  for (int i = 0; i < object.ChildCount(); ++i) ForEachInSubtree(object.Child(i), f);
}

}  // namespace

Scene::Scene() {
  previousActive_ = ActiveScene();
  ActiveScene() = this;
  // The scene is already the active one here, so a factory may look it up. A factory that returns
  // null adds no system.
  for (const auto& [name, factory] : SceneSystems::All()) {
    if (auto system = factory(*this)) systems_.push_back(std::move(system));
  }
}

Scene::~Scene() {
  tearingDown_ = true;
  // Run the teardown hooks while every system still exists, roots last to first.
  std::vector<SceneObject*> roots = roots_;
  // Walks a copy of the roots, because the hooks may change roots_ while they run.
  for (auto it = roots.rbegin(); it != roots.rend(); ++it)
    if (!(*it)->IsDestroyed()) DestroyNow(**it);
  // Coroutine frames go before the objects and the objects before the systems, so destructors of
  // frame locals and components run while what they may refer to still exists.
  for (auto& r : routines_)
    if (r.handle) r.handle.destroy();
  routines_.clear();
  objects_.clear();
  systems_.clear();
  // A newer scene that has taken over as active is left in place.
  if (ActiveScene() == this) ActiveScene() = previousActive_;
}

Scene* Scene::Active() { return ActiveScene(); }

SceneObject& Scene::CreateObject(std::string name, Transform* parent) {
  // Each object has its own allocation, so references to it survive growth of objects_.
  objects_.push_back(std::make_unique<SceneObject>(this, std::move(name)));
  SceneObject& obj = *objects_.back();
  if (parent) {
    obj.transform_.parent_ = parent;
    parent->children_.push_back(&obj.transform_);
    // A new object starts out active in the hierarchy, so it must take over the state of an
    // inactive parent here, before components are added.
    obj.RefreshActiveInHierarchy(parent->Object().ActiveInHierarchy());
  } else {
    roots_.push_back(&obj);
  }
  return obj;
}

// For "/A/B/C", start is 1 and slash is 2, so first is "A" and the matching root searches for
// "B/C". When several roots share the name, a failed search below one goes on to the next.
SceneObject* Scene::Find(const std::string& path) const {
  size_t start = path.size() && path[0] == '/' ? 1 : 0;
  size_t slash = path.find('/', start);
  std::string first = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
  for (SceneObject* root : roots_) {
    if (root->IsDestroyed() || root->Name() != first) continue;
    if (slash == std::string::npos) return root;
    if (SceneObject* found = root->Find(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

// --- lifecycle

void Scene::RegisterComponent(Component& c) {
  components_.push_back(&c);
  ++componentsAdded_;
}

void Scene::CreateComponent(Component& c) {
  if (c.created_ || !c.IsAlive()) return;
  // Set before the hook, so a nested call made from OnCreate returns at once instead of running it
  // twice.
  c.created_ = true;
  c.OnCreate();
  // OnCreate may have disabled, deactivated or destroyed its own component, so the state is tested
  // afresh.
  if (c.enabled_ && c.IsAlive() && c.Object().ActiveInHierarchy()) EnableComponent(c);
}

void Scene::EnableComponent(Component& c) {
  // enableSeen_ pairs the hooks: OnEnable cannot run twice without an OnDisable between, and
  // OnDisable runs only after an OnEnable.
  if (c.enableSeen_) return;
  c.enableSeen_ = true;
  c.OnEnable();
  // A component switched off and on again before its start is queued twice; RunPendingStarts skips
  // the second entry through started_.
  if (!c.started_) pendingStarts_.push_back(&c);
}

void Scene::DisableComponent(Component& c) {
  if (!c.enableSeen_) return;
  c.enableSeen_ = false;
  c.OnDisable();
}

void Scene::CreateComponents(SceneObject& root) {
  ForEachInSubtree(root, [this](SceneObject& o) {
    if (!o.ActiveInHierarchy() || o.IsDestroyed()) return;
    // Components may attach more components while being created.
    for (size_t i = 0; i < o.components_.size(); ++i) CreateComponent(*o.components_[i]);
  });
}

// Called after the active flags of the whole subtree are updated. A component that was added while
// inactive gets its OnCreate here, and CreateComponent then enables it.
void Scene::OnSubtreeActivated(SceneObject& object) {
  ForEachInSubtree(object, [this](SceneObject& o) {
    if (!o.ActiveInHierarchy() || o.IsDestroyed()) return;
    for (size_t i = 0; i < o.components_.size(); ++i) {
      Component& c = *o.components_[i];
      if (!c.IsAlive()) continue;
      if (!c.created_) CreateComponent(c);
      else if (c.enabled_) EnableComponent(c);
    }
  });
}

void Scene::OnSubtreeDeactivated(SceneObject& object) {
  // Routines are marked first, while the owners are still enabled, so none counts as running when
  // the OnDisable hooks execute.
  StopRoutinesUnder(object);
  ForEachInSubtree(object, [this](SceneObject& o) {
    for (size_t i = 0; i < o.components_.size(); ++i) {
      Component& c = *o.components_[i];
      if (c.IsAlive()) DisableComponent(c);
    }
  });
}

void Scene::Destroy(SceneObject& object, float delaySeconds) {
  if (object.IsDestroyed()) return;
  if (delaySeconds > 0) {
    // Stores slot and generation instead of a pointer, since the target may be destroyed and freed
    // before the delay is over.
    delayedDestroys_.push_back({RefBase{object.SlotIndex(), object.SlotGeneration()}, true,
                                Clock::Now() + delaySeconds});
    return;
  }
  DestroyNow(object);
}

void Scene::Destroy(Component& component, float delaySeconds) {
  if (!component.IsAlive()) return;
  if (delaySeconds > 0) {
    delayedDestroys_.push_back({RefBase{component.SlotIndex(), component.SlotGeneration()}, false,
                                Clock::Now() + delaySeconds});
    return;
  }
  DestroyNow(component);
}

void Scene::DestroyNow(Component& c) {
  if (!c.IsAlive() || c.destroyQueued_) return;
  // The component stays alive while its hooks run, so this flag is what stops a hook from
  // destroying it a second time.
  c.destroyQueued_ = true;
  StopRoutinesOf(c);
  DisableComponent(c);
  // A component that never had OnCreate gets no OnDestroy. Invalidating comes after both hooks, so
  // Refs to it still work inside them.
  if (c.created_) c.OnDestroy();
  c.Invalidate();
  // Without this flag EndFrame returns early and the memory stays.
  anyDestroyed_ = true;
}

void Scene::DestroyNow(SceneObject& object) {
  if (object.IsDestroyed()) return;
  StopRoutinesUnder(object);
  // Children first, so that a parent's OnDestroy still sees nothing half-alive below it.
  for (int i = object.ChildCount() - 1; i >= 0; --i) DestroyNow(object.Child(i));
  // Components go in reverse order of attachment. The test with i-- lets the unsigned index reach
  // 0 without wrapping.
  for (size_t i = object.components_.size(); i-- > 0;) DestroyNow(*object.components_[i]);
  object.Invalidate();
  anyDestroyed_ = true;
}

void Scene::RunDelayedDestroys() {
  if (delayedDestroys_.empty()) return;
  double now = Clock::Now() + kTimeEpsilon;
  // Taken out first: a destroy hook may schedule another delayed destroy.
  std::vector<DelayedDestroy> due;
  // Entries still waiting move to the front and due ones to the back. The partition is not stable,
  // so destroys due in the same pass have no fixed order.
  auto keep = std::partition(delayedDestroys_.begin(), delayedDestroys_.end(),
                             [&](const DelayedDestroy& d) { return d.due > now; });
  due.assign(keep, delayedDestroys_.end());
  delayedDestroys_.erase(keep, delayedDestroys_.end());
  for (auto& d : due) {
    Tracked* t = d.target.GetTracked();
    if (!t) continue;
    if (d.isObject) DestroyNow(*static_cast<SceneObject*>(t));
    else DestroyNow(*static_cast<Component*>(t));
  }
}

// Takes the first live match in creation order, including disabled components and those on
// inactive objects. The caller's predicate does the type test.
Component* Scene::FindSingletonUncached(const std::type_info&, bool (*matches)(const Component&)) const {
  for (Component* c : components_)
    if (c->IsAlive() && matches(*c)) return c;
  return nullptr;
}

SceneSystem& Scene::AddSystem(std::unique_ptr<SceneSystem> system) {
  systems_.push_back(std::move(system));
  return *systems_.back();
}

// --- routines

RoutineHandle Scene::StartRoutine(Component& owner, Routine routine) {
  Routine::Handle h = routine.Release();
  if (!h) return {};
  if (!owner.IsAlive() || !owner.Object().ActiveInHierarchy()) {
    // A routine cannot start on an inactive or destroyed owner.
    h.destroy();
    return {};
  }
  // Taken before the first resume, so a routine started from inside this one gets a higher id.
  uint64_t id = ++lastRoutineId_;
  h.promise().wait = {};
  // The first stretch runs right here, inside the caller, and the routine joins the list only if
  // it suspends. One that finishes at once returns an id that matches no entry, so stopping it
  // later has no effect.
  h.resume();
  if (h.done()) {
    h.destroy();
    return {id};
  }
  routines_.push_back({id, h, &owner, Ref<Component>(&owner), false});
  return {id};
}

// Only marks the entry. A routine may stop itself, and its frame must not be destroyed while it is
// executing.
void Scene::StopRoutine(RoutineHandle handle) {
  for (auto& r : routines_)
    if (r.id == handle.id) r.stopped = true;
}

void Scene::StopRoutinesOf(const Component& owner) {
  for (auto& r : routines_)
    if (r.owner == &owner) r.stopped = true;
}

void Scene::StopRoutinesUnder(const SceneObject& object) {
  const Transform& top = object.GetTransform();
  // IsChildOf also accepts the transform itself, so routines owned by the top object stop too.
  for (auto& r : routines_)
    if (!r.stopped && r.owner->Object().GetTransform().IsChildOf(top)) r.stopped = true;
}

int Scene::RunningRoutineCount() const {
  int n = 0;
  for (const auto& r : routines_) n += !r.stopped;
  return n;
}

void Scene::RunRoutines() {
  const int64_t frame = Clock::FrameCount();
  const double now = Clock::Now() + kTimeEpsilon;
  // Routines started during this pass are appended and wait for the next frame.
  const size_t count = routines_.size();
  for (size_t i = 0; i < count; ++i) {
    if (routines_[i].stopped || !routines_[i].ownerRef) continue;
    const RoutineWait& w = routines_[i].handle.promise().wait;
    // With untilFrame 12, a routine is passed over in frame 11 and resumes in frame 12. With no
    // wait set it resumes on every pass.
    bool due = w.kind == WaitKind::None || (w.kind == WaitKind::Frames && frame >= w.untilFrame) ||
               (w.kind == WaitKind::Seconds && now >= w.untilTime);
    if (!due) continue;
    // The handle is copied because resuming may start routines and reallocate routines_. The entry
    // is reached by index again afterwards.
    Routine::Handle h = routines_[i].handle;
    // Cleared first, so that only a wait set during this resume counts next time.
    h.promise().wait = {};
    h.resume();
    if (h.done()) routines_[i].stopped = true;
  }
  // Runs before the cleanup, so routines stopped by these destroys are freed in the same pass.
  RunDelayedDestroys();
  // Free finished and stopped routines; none is executing now.
  auto dead = std::remove_if(routines_.begin(), routines_.end(), [](RoutineEntry& r) {
    if (r.stopped || !r.ownerRef) {
      r.handle.destroy();
      return true;
    }
    return false;
  });
  routines_.erase(dead, routines_.end());
}

// --- passes

void Scene::RunPendingStarts() {
  // The two lists trade their storage instead of freeing it, so that starting needs no allocation
  // once they have grown.
  while (!pendingStarts_.empty()) {
    // OnStart may enable further components. They land in the emptied pendingStarts_, not in the
    // batch being walked, and the outer loop starts them in this same call.
    startBatch_.swap(pendingStarts_);
    for (Component* c : startBatch_) {
      // A component that is inactive now is dropped from the queue; enabling it again queues it
      // again.
      if (c->started_ || !c->IsActiveAndEnabled()) continue;
      c->started_ = true;
      c->OnStart();
    }
    startBatch_.clear();
  }
}

// The passes go over the components there were when they began, by index: during a pass the list
// only grows at its end (a destroyed component stays in it, not alive, until EndFrame), so there
// is no need to copy it first, which took a tenth of a short snake's frame.
void Scene::PhysicsStep() {
  const size_t count = components_.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = components_[i];
    if (c->started_ && !c->noPhysicsStep_ && c->IsActiveAndEnabled()) c->OnPhysicsStep();
  }
  for (auto& s : systems_) s->Step();
}

void Scene::FramePass() {
  const size_t count = components_.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = components_[i];
    if (c->started_ && !c->noFrame_ && c->IsActiveAndEnabled()) c->OnFrame();
  }
}

void Scene::LayoutAndRender(bool render) {
  // A separate loop from drawing, so every system has finished its layout before the first one
  // renders.
  for (auto& s : systems_) s->Layout();
  if (render)
    for (auto& s : systems_) s->Render();
}

void Scene::RemoveRoot(SceneObject* object) {
  roots_.erase(std::remove(roots_.begin(), roots_.end(), object), roots_.end());
}

// The order matters: raw pointers leave the lists first, then dead components are freed, then
// destroyed objects are unlinked, and only then are those freed.
void Scene::EndFrame() {
  for (auto& s : systems_) s->EndFrame();
  if (!anyDestroyed_) return;
  anyDestroyed_ = false;
  // Components first: routines and lists must not point at them any more.
  components_.erase(std::remove_if(components_.begin(), components_.end(),
                                   [](Component* c) { return !c->IsAlive(); }),
                    components_.end());
  pendingStarts_.erase(std::remove_if(pendingStarts_.begin(), pendingStarts_.end(),
                                      [](Component* c) { return !c->IsAlive(); }),
                       pendingStarts_.end());
  routines_.erase(std::remove_if(routines_.begin(), routines_.end(),
                                 [](RoutineEntry& r) {
                                   if (r.ownerRef) return false;
                                   r.handle.destroy();
                                   return true;
                                 }),
                  routines_.end());
  for (auto& obj : objects_) {
    // A destroyed object's components are freed together with it below.
    if (obj->IsDestroyed()) continue;
    auto& list = obj->components_;
    // Erasing the owning pointer frees the component, so no list above may still hold it.
    list.erase(std::remove_if(list.begin(), list.end(), [](auto& c) { return !c->IsAlive(); }), list.end());
  }
  // Unlink destroyed objects from live parents and from the roots, then free them.
  for (auto& obj : objects_) {
    if (!obj->IsDestroyed()) continue;
    Transform& t = obj->transform_;
    // A destroyed parent is about to be freed itself, so its child list needs no update.
    if (t.parent_ && !t.parent_->Object().IsDestroyed()) t.parent_->RemoveChild(&t);
    else if (!t.parent_) RemoveRoot(obj.get());
  }
  // Must follow the whole unlink loop, which reads parents that may be destroyed objects from this
  // same list.
  objects_.erase(std::remove_if(objects_.begin(), objects_.end(), [](auto& o) { return o->IsDestroyed(); }),
                 objects_.end());
}

}  // namespace snake
