/*
 * Keeps an image's material in step with its shader name and works out which part of a unit
 * rectangle a fill leaves visible.
 */
#include "platform/ui/image.h"

#include <algorithm>

namespace snake {

QuadMaterial& Image::Material() {
  if (material_.Shader() != material.name) material_ = QuadMaterial(material.name);
  return material_;
}

FillRect FilledPart(float fillAmount, FillMethod method, int fillOrigin) {
  float f = std::clamp(fillAmount, 0.0f, 1.0f);
  FillRect r{{0, 0}, {1, 1}};
  float& lo = method == FillMethod::Horizontal ? r.min.x : r.min.y;
  float& hi = method == FillMethod::Horizontal ? r.max.x : r.max.y;
  // Horizontal at 0.25 shows x from 0 to 0.25 with origin 0, and 0.75 to 1 otherwise.
  if (fillOrigin == 0) hi = f;
  else lo = 1 - f;
  return r;
}

}  // namespace snake
