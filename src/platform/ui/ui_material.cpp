/*
 * Looks up a material's float property; an unset name reads 0.
 */
#include "platform/ui/ui_material.h"

namespace snake {

float UiMaterial::GetFloat(const std::string& name) const {
  auto it = floats_.find(name);
  return it == floats_.end() ? 0.0f : it->second;
}

}  // namespace snake
