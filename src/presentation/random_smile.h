// A random choice among alternative looks: when it starts, every child of its object is hidden and
// one of them, chosen uniformly, shown. An object without children is left as it is.
#pragma once

#include "platform/content/fields.h"

namespace snake {

class RandomSmile : public Component {
  SNAKE_COMPONENT(RandomSmile)
 public:
  void OnStart() override;
};

}  // namespace snake
