// Marker on each level template: which kind of course it is. 0 a flat side-on course, 1 a course
// winding around a vertical axis, 2 the end-of-level run (entered from kind 0 at the course-end
// gate; no template carries 2). The vertical snake copies it when it is built.
#pragma once

#include "platform/content/fields.h"

namespace snake {

class LevelType : public Component {
  SNAKE_COMPONENT(LevelType)
 public:
  int type = 0;
  static void DeclareFields(Fields<LevelType>& f) { f.Field("type", &LevelType::type).Within(0, 2); }
};

}  // namespace snake
