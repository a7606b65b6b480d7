#include "platform/ui/button_actions.h"

#include <map>
#include <utility>

#include "platform/core/scene_object.h"

namespace snake {
namespace {

std::map<std::pair<std::string, std::string>, ButtonActions::Operation>& Table() {
  static std::map<std::pair<std::string, std::string>, ButtonActions::Operation> table;
  return table;
}

}  // namespace

void ButtonActions::Add(const std::string& typeName, const std::string& action, Operation op) {
  Table()[{typeName, action}] = std::move(op);
}

Component* ButtonActions::Find(const SceneObject& target, const std::string& action) {
  for (const auto& c : target.Components())
    if (c->IsAlive() && Table().count({c->TypeName(), action})) return c.get();
  return nullptr;
}

bool ButtonActions::Invoke(const SceneObject& target, const std::string& action, int argument) {
  Component* c = Find(target, action);
  if (!c) return false;
  // Copied: the operation may register more actions or reload the scene.
  Operation op = Table().at({c->TypeName(), action});
  op(*c, argument);
  return true;
}

}  // namespace snake
