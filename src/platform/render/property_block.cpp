/*
 * Keeps the overrides in two short unsorted lists of id and value, searched from the front. The
 * overloads that take a name resolve it to an id first, so callers that write often can save that
 * step by keeping the id.
 */
#include "platform/render/property_block.h"

#include "platform/render/shader_property.h"

namespace snake {

namespace {
// Overwriting in place keeps each id at most once per list. Entries stay in the order first set,
// and operator== compares that order too: the same values set in another order make unequal
// blocks.
template <typename V>
void Put(std::vector<std::pair<int, V>>& list, int id, V value) {
  for (auto& entry : list)
    if (entry.first == id) {
      entry.second = value;
      return;
    }
  list.emplace_back(id, value);
}

// The result points into the list, so it must not be kept across a later Set or Clear.
template <typename V>
const V* Lookup(const std::vector<std::pair<int, V>>& list, int id) {
  for (const auto& entry : list)
    if (entry.first == id) return &entry.second;
  return nullptr;
}
}  // namespace

void PropertyBlock::SetFloat(std::string_view name, float value) { SetFloat(ShaderProperty::Id(name), value); }
void PropertyBlock::SetFloat(int id, float value) { Put(floats_, id, value); }
void PropertyBlock::SetColor(std::string_view name, Color value) { SetColor(ShaderProperty::Id(name), value); }
void PropertyBlock::SetColor(int id, Color value) { Put(colors_, id, value); }

float PropertyBlock::GetFloat(std::string_view name, float fallback) const {
  const float* v = FindFloat(ShaderProperty::Id(name));
  return v ? *v : fallback;
}

Color PropertyBlock::GetColor(std::string_view name, Color fallback) const {
  const Color* v = FindColor(ShaderProperty::Id(name));
  return v ? *v : fallback;
}

bool PropertyBlock::HasFloat(int id) const { return FindFloat(id) != nullptr; }
bool PropertyBlock::HasColor(int id) const { return FindColor(id) != nullptr; }
const float* PropertyBlock::FindFloat(int id) const { return Lookup(floats_, id); }
const Color* PropertyBlock::FindColor(int id) const { return Lookup(colors_, id); }

void PropertyBlock::Clear() {
  floats_.clear();
  colors_.clear();
}

}  // namespace snake
