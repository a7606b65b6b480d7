// Turns its object, when it starts, about its own up axis by an angle drawn uniformly from -180
// to 180 degrees, so that each level load shows the sky (its clouds and far hills) from another side.
#pragma once

#include "platform/content/fields.h"

namespace snake {

class SkyRandomizer : public Component {
  SNAKE_COMPONENT(SkyRandomizer)
 public:
  void OnStart() override;
};

}  // namespace snake
