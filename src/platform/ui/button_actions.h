// The operations a button can be bound to in content: each component type declares its actions
// beside its fields (Fields<T>::Action in its DeclareFields), and a button names its target object
// and the action,
//   { "type": "Button", "target": "/LevelController", "action": "NextLevel" }
// Actions take nothing, a bool or an int; the button's `argument` supplies the value (a bool is
// argument != 0), as in "BuyIncrementalLength" with isFree.
#pragma once

#include <string>

#include "platform/core/component.h"

namespace snake {

class ButtonActions {
 public:
  // The first live component on `target` whose type declares `action`, or nullptr.
  static Component* Find(const SceneObject& target, const std::string& action);
  // Runs it; false when no component on `target` has the action.
  static bool Invoke(const SceneObject& target, const std::string& action, int argument);
};

}  // namespace snake
