// A behaviour attached to a scene object. Every hook is optional; the frame order in loop.h says
// when each runs. A component's public fields are scene content, declared once for the loader and
// the dumps (platform/content/fields.h).
#pragma once

#include <string>

#include "platform/core/handle.h"
#include "platform/core/routine.h"

namespace snake {

struct Collision;  // physics/collision.h: what a contact callback is told about the other side
class Scene;
class SceneObject;
class Transform;

class Component : public Tracked {
 public:
  Component() = default;
  ~Component() override = default;

  // Registered type name ("Food"); set by SNAKE_COMPONENT.
  virtual const char* TypeName() const = 0;

  SceneObject& Object() const { return *object_; }
  Transform& GetTransform() const;
  Scene& GetScene() const;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled, alive and on an object active in the hierarchy.
  bool IsActiveAndEnabled() const;

  template <typename T> T* GetComponent() const;

  // --- routines owned by this component (end when its object is destroyed or deactivated)
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();

  // --- lifecycle hooks
  virtual void OnCreate() {}
  virtual void OnEnable() {}
  virtual void OnStart() {}
  // A class without step or frame code of its own reaches these defaults, which mark it: the
  // scene's passes then call it no more (most components have neither, and the passes go over
  // thousands of them). An override must not call them.
  virtual void OnPhysicsStep() { noPhysicsStep_ = true; }
  virtual void OnFrame() { noFrame_ = true; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  // --- contact hooks, dispatched after each physics step to the components on the collider's
  // object and on its body's object
  virtual void OnVolumeEnter(const Collision&) {}
  virtual void OnVolumeStay(const Collision&) {}
  virtual void OnVolumeExit(const Collision&) {}
  virtual void OnContactBegin(const Collision&) {}
  virtual void OnContactStay(const Collision&) {}
  virtual void OnContactEnd(const Collision&) {}

 private:
  friend class SceneObject;
  friend class Scene;
  SceneObject* object_ = nullptr;
  bool enabled_ = true;
  bool created_ = false;   // OnCreate has run
  bool started_ = false;   // OnStart has run
  bool enableSeen_ = false;  // OnEnable ran without a matching OnDisable
  bool destroyQueued_ = false;
  bool noPhysicsStep_ = false;  // the default OnPhysicsStep ran: nothing to call
  bool noFrame_ = false;        // the default OnFrame ran: nothing to call
};

}  // namespace snake

#include "platform/core/scene_object.h"

template <typename T>
T* snake::Component::GetComponent() const {
  return object_->GetComponent<T>();
}

// Declares the registered name of a component class.
#define SNAKE_COMPONENT(Type)                         \
 public:                                              \
  static constexpr const char* kTypeName = #Type;    \
  const char* TypeName() const override { return kTypeName; }
