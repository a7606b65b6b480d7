/*
 * Keeps one process-wide table where a name's id is its index in a list that only grows, so ids
 * count up from 0.
 */
#include "platform/render/shader_property.h"

#include <deque>
#include <unordered_map>

namespace snake {

namespace {
struct Table {
  std::unordered_map<std::string, int> ids;
  // Appending to a deque leaves references valid, so those Name returned survive later names.
  std::deque<std::string> names;
};
Table& GetTable() {
  static Table table;
  return table;
}
}  // namespace

int ShaderProperty::Id(std::string_view name) {
  Table& t = GetTable();
  auto it = t.ids.find(std::string(name));
  if (it != t.ids.end()) return it->second;
  int id = static_cast<int>(t.names.size());
  t.names.emplace_back(name);
  t.ids.emplace(std::string(name), id);
  return id;
}

const std::string& ShaderProperty::Name(int id) { return GetTable().names.at(static_cast<size_t>(id)); }

}  // namespace snake
