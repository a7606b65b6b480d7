// Where a widget sits inside its parent widget's rectangle: the anchor box (a share of the
// parent's rectangle between anchorMin and anchorMax), the size added to that box, and the pivot,
// the point of the widget's own rectangle that is placed at the anchor box's matching point plus
// the object's local position (x, y). The object's local scale scales the widget and everything
// under it about the pivot. Rotation is not part of interface layout.
//
// Layout is computed on demand from the canvas down, so it is never stale: a position written in
// screen pixels is read back at once.
#pragma once

#include <optional>

#include "platform/content/fields.h"
#include "platform/math/vector.h"

namespace snake {

class Canvas;

// A widget's rectangle in canvas space (screen pixels in a screen-space canvas).
struct UiPlacement {
  Canvas* canvas = nullptr;
  Vector2 origin;      // the pivot, in canvas space
  Vector2 scale{1, 1};  // canvas units per local unit
  Vector2 size;        // local units
  Vector2 pivot{0.5f, 0.5f};
  Vector2 Min() const { return {origin.x - pivot.x * size.x * scale.x, origin.y - pivot.y * size.y * scale.y}; }
  Vector2 Max() const { return {origin.x + (1 - pivot.x) * size.x * scale.x, origin.y + (1 - pivot.y) * size.y * scale.y}; }
  bool Contains(Vector2 p) const;
};

class UiTransform : public Component {
  SNAKE_COMPONENT(UiTransform)
 public:
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 size{100, 100};  // added to the anchor box's size

  static void DeclareFields(Fields<UiTransform>& f) {
    f.Field("anchorMin", &UiTransform::anchorMin)
        .Field("anchorMax", &UiTransform::anchorMax)
        .Field("pivot", &UiTransform::pivot)
        .Field("size", &UiTransform::size);
  }

  void SetSize(Vector2 s) { size = s; }
  // Local position (x, y) of the object.
  Vector2 LocalPosition() const;
  void SetLocalPosition(Vector2 p);

  // Pivot in screen pixels (origin bottom-left); only meaningful in a screen-space canvas.
  Vector2 ScreenPosition() const;
  void SetScreenPosition(Vector2 pixels);
};

// The placement of any object under a canvas (an object without a UiTransform counts as a
// 100 x 100 widget anchored at its parent's centre); nullopt when no canvas is above it.
std::optional<UiPlacement> PlacementOf(const SceneObject& object);

}  // namespace snake
