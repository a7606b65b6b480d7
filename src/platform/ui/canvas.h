// The root of a tree of interface widgets. A screen-space canvas covers the screen and is scaled
// from the reference resolution (720 x 1280), blending the width and height ratios by `match`
// (0 follows the width, 1 the height) the way a phone layout stays put on other aspect ratios.
// Inside a screen-space canvas, canvas space is screen pixels, origin bottom-left, y up.
// A world-space canvas is placed by its object's transform: its rectangle (the UiTransform on the
// same object) is laid out in the object's local x-y plane, one canvas unit per local unit.
#pragma once

#include "platform/content/fields.h"
#include "platform/math/vector.h"

namespace snake {

enum class CanvasMode { ScreenSpace = 0, WorldSpace = 1 };

class Canvas : public Component {
  SNAKE_COMPONENT(Canvas)
 public:
  CanvasMode renderMode = CanvasMode::ScreenSpace;
  Vector2 referenceResolution{720, 1280};
  float match = 0.5f;
  int sortOrder = 0;  // higher draws later (on top)

  static void DeclareFields(Fields<Canvas>& f) {
    f.Field("renderMode", &Canvas::renderMode)
        .Field("referenceResolution", &Canvas::referenceResolution)
        .Field("match", &Canvas::match)
        .Field("sortOrder", &Canvas::sortOrder);
  }

  bool IsScreenSpace() const { return renderMode == CanvasMode::ScreenSpace; }
  // Screen pixels per canvas unit for a screen of that size.
  float ScaleFor(int screenWidth, int screenHeight) const;
  // For the current screen (Input's screen size).
  float Scale() const;
};

}  // namespace snake
