/*
 * Forwards a component's calls to the object it is attached to and that object's scene, so it must
 * be attached before use.
 */
#include "platform/core/component.h"

#include "platform/core/scene.h"

namespace snake {

Transform& Component::GetTransform() const { return object_->GetTransform(); }
Scene& Component::GetScene() const { return object_->GetScene(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled || !IsAlive()) return;
  enabled_ = enabled;
  // On an inactive object, or before OnCreate, only the flag changes; the scene is told of a
  // switch only when it takes effect now.
  if (!object_->ActiveInHierarchy() || !created_) return;
  Scene& s = GetScene();
  if (enabled) s.EnableComponent(*this);
  else s.DisableComponent(*this);
}

bool Component::IsActiveAndEnabled() const {
  return enabled_ && IsAlive() && object_->ActiveInHierarchy();
}

RoutineHandle Component::StartRoutine(Routine routine) { return GetScene().StartRoutine(*this, std::move(routine)); }
void Component::StopRoutine(RoutineHandle handle) { GetScene().StopRoutine(handle); }
void Component::StopAllRoutines() { GetScene().StopRoutinesOf(*this); }

}  // namespace snake
