// Per-renderer overrides of material properties: a renderer draws with its shared material, and
// any float or colour set in its block replaces the material's value for that renderer only, so
// objects keep sharing (and batching) one material. Blocks are values: a renderer keeps a copy.
#pragma once

#include <string_view>
#include <utility>
#include <vector>

#include "platform/math/vector.h"

namespace snake {

class PropertyBlock {
 public:
  void SetFloat(std::string_view name, float value);
  void SetFloat(int id, float value);
  void SetColor(std::string_view name, Color value);
  void SetColor(int id, Color value);
  // The value when set, else `fallback`.
  float GetFloat(std::string_view name, float fallback = 0) const;
  Color GetColor(std::string_view name, Color fallback = Color::Clear()) const;
  bool HasFloat(int id) const;
  bool HasColor(int id) const;
  const float* FindFloat(int id) const;
  const Color* FindColor(int id) const;

  bool IsEmpty() const { return floats_.empty() && colors_.empty(); }
  // Removes every value, keeping capacity.
  void Clear();
  bool operator==(const PropertyBlock&) const = default;

 private:
  std::vector<std::pair<int, float>> floats_;
  std::vector<std::pair<int, Color>> colors_;
};

}  // namespace snake
