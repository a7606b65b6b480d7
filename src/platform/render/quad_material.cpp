/*
 * Looks up a material's float by name, giving 0 when absent.
 */
#include "platform/render/quad_material.h"

namespace snake {

float QuadMaterial::GetFloat(const std::string& name) const {
  auto it = floats_.find(name);
  return it == floats_.end() ? 0.0f : it->second;
}

}  // namespace snake
