// Marks an object that exists only in development builds: in any other build the object is
// deactivated as soon as it is created, before any of its other components starts.
#pragma once

#include "platform/content/fields.h"

namespace snake {

class DevelopmentModeOnly : public Component {
  SNAKE_COMPONENT(DevelopmentModeOnly)
 public:
  void OnCreate() override;
};

}  // namespace snake
