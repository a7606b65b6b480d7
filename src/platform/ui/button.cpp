/*
 * Checks a button's binding once at start, then on each press tests whether it is allowed, runs
 * the bound action and raises the event.
 */
#include "platform/ui/button.h"

#include "platform/core/log.h"
#include "platform/ui/button_actions.h"
#include "platform/ui/fading_group.h"

namespace snake {

void Button::OnStart() {
  if (action.empty()) return;
  SceneObject* t = target.Get();
  if (!t) {
    Log::Error("button " + Object().Path() + ": action \"" + action + "\" has no target object");
  } else if (!ButtonActions::Find(*t, action)) {
    Log::Error("button " + Object().Path() + ": no component on " + t->Path() + " has the operation \"" +
               action + "\"");
  }
}

// The first matching reason wins, so a hidden button that is also not interactable reports
// "hidden".
const char* Button::Refusal() const {
  if (!Object().ActiveInHierarchy()) return "hidden";
  if (!IsActiveAndEnabled()) return "switched off";
  if (!GroupInteractable(Object())) return "under a fading group that is not interactable";
  if (!interactable) return "not interactable";
  return nullptr;
}

bool Button::Press() {
  if (!CanBePressed()) return false;
  if (!action.empty())
    if (SceneObject* t = target.Get()) ButtonActions::Invoke(*t, action, argument);
  // Raised even when no action is bound or the target is gone.
  onPressed.Raise();
  return true;
}

}  // namespace snake
