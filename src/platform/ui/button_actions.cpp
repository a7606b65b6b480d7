/*
 * Resolves an action name to a component through the type registry and runs it there.
 */
#include "platform/ui/button_actions.h"

#include "platform/content/fields.h"
#include "platform/core/scene_object.h"

namespace snake {
namespace {

// Gives nullptr both for an unregistered type and for one without the action.
const ActionInfo* ActionOf(const Component& c, const std::string& action) {
  const ComponentType* type = ComponentRegistry::Find(c.TypeName());
  return type ? type->FindAction(action) : nullptr;
}

}  // namespace

Component* ButtonActions::Find(const SceneObject& target, const std::string& action) {
  for (const auto& c : target.Components())
    if (c->IsAlive() && ActionOf(*c, action)) return c.get();
  return nullptr;
}

bool ButtonActions::Invoke(const SceneObject& target, const std::string& action, int argument) {
  Component* c = Find(target, action);
  // Must come before the lookup below, which dereferences the action without testing it again.
  if (!c) return false;
  // Copied: the action may register types or reload the scene.
  auto run = ActionOf(*c, action)->run;
  run(*c, argument);
  return true;
}

}  // namespace snake
