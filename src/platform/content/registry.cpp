/*
 * Keeps component types in one process-wide list, created on first use so registration can happen
 * during static initialisation, and finds types, fields and actions by exact name, with nullptr
 * for no match.
 */
#include "platform/content/fields.h"

namespace snake {
namespace {
std::vector<std::unique_ptr<ComponentType>>& Types() {
  static std::vector<std::unique_ptr<ComponentType>> types;
  return types;
}
}  // namespace

const FieldInfo* ComponentType::FindField(const std::string& field) const {
  for (const auto& f : fields)
    if (f.name == field) return &f;
  return nullptr;
}

const ActionInfo* ComponentType::FindAction(const std::string& action) const {
  for (const auto& a : actions)
    if (a.name == action) return &a;
  return nullptr;
}

void ComponentRegistry::Add(ComponentType type) {
  for (auto& t : Types()) {
    // A repeated name overwrites the entry in place, so pointers from Find still lead to the
    // current type.
    if (t->name == type.name) {
      *t = std::move(type);
      return;
    }
  }
  Types().push_back(std::make_unique<ComponentType>(std::move(type)));
}

const ComponentType* ComponentRegistry::Find(const std::string& name) {
  for (auto& t : Types())
    if (t->name == name) return t.get();
  return nullptr;
}

const std::vector<std::unique_ptr<ComponentType>>& ComponentRegistry::All() { return Types(); }

}  // namespace snake
