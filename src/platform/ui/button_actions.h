// The operations a button can be bound to in content: components register their public
// operations by name once, and a button names its target object and the operation,
//   { "type": "Button", "target": "/LevelController", "action": "NextLevel" }
// Operations take nothing, a bool or an int; the button's `argument` supplies the value (a bool is
// argument != 0), as in "BuyIncrementalLength" with isFree.
#pragma once

#include <functional>
#include <string>

#include "platform/core/component.h"

namespace snake {

class ButtonActions {
 public:
  using Operation = std::function<void(Component&, int argument)>;

  template <typename T>
  static void Register(const std::string& action, void (T::*op)()) {
    Add(T::kTypeName, action, [op](Component& c, int) { (static_cast<T&>(c).*op)(); });
  }
  template <typename T>
  static void Register(const std::string& action, void (T::*op)(bool)) {
    Add(T::kTypeName, action, [op](Component& c, int a) { (static_cast<T&>(c).*op)(a != 0); });
  }
  template <typename T>
  static void Register(const std::string& action, void (T::*op)(int)) {
    Add(T::kTypeName, action, [op](Component& c, int a) { (static_cast<T&>(c).*op)(a); });
  }
  static void Add(const std::string& typeName, const std::string& action, Operation op);

  // The first component on `target` whose type registered `action`, or nullptr.
  static Component* Find(const SceneObject& target, const std::string& action);
  // Runs it; false when no component on `target` has the action.
  static bool Invoke(const SceneObject& target, const std::string& action, int argument);
};

}  // namespace snake
