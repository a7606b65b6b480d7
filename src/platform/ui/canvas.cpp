#include "platform/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/input/input.h"

namespace snake {

float Canvas::ScaleFor(int screenWidth, int screenHeight) const {
  float rx = static_cast<float>(screenWidth) / std::max(1.0f, referenceResolution.x);
  float ry = static_cast<float>(screenHeight) / std::max(1.0f, referenceResolution.y);
  float m = std::clamp(match, 0.0f, 1.0f);
  // Blending in log space keeps a 2x wider and 2x shorter screen at scale 1 when match is 0.5.
  return std::exp2(std::log2(rx) * (1 - m) + std::log2(ry) * m);
}

float Canvas::Scale() const { return ScaleFor(Input::ScreenWidth(), Input::ScreenHeight()); }

}  // namespace snake
