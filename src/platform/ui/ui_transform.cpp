/*
 * Computes widget rectangles by walking up to the nearest canvas and composing placements on the
 * way back down. CanvasRoot gives the starting rectangle, and AnchorBox finds a widget's share of
 * its parent for both PlacementOf and SetScreenPosition. The latter runs the same sums backwards,
 * so the two must change together. Nothing is cached here.
 */
#include "platform/ui/ui_transform.h"

#include <algorithm>

#include "platform/input/input.h"
#include "platform/ui/canvas.h"

namespace snake {
namespace {

struct WidgetLayout {
  Vector2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f}, pivot{0.5f, 0.5f}, size{100, 100};
};

WidgetLayout WidgetOf(const SceneObject& object) {
  const UiTransform* t = object.GetComponent<UiTransform>();
  if (!t) return {};
  return {t->anchorMin, t->anchorMax, t->pivot, t->size};
}

Vector2 Mul(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }

// In screen space the root covers the screen: 1080 x 1920 pixels at scale 2 give a size of 540 x
// 960 centred on (540, 960), so Min is (0, 0). Otherwise the origin stays zero and the scale 1, so
// placements are in the canvas's own units.
UiPlacement CanvasRoot(Canvas& canvas, const SceneObject& object) {
  UiPlacement p;
  p.canvas = &canvas;
  if (canvas.IsScreenSpace()) {
    float s = canvas.Scale();
    float w = static_cast<float>(Input::ScreenWidth()), h = static_cast<float>(Input::ScreenHeight());
    p.origin = {w * 0.5f, h * 0.5f};
    p.scale = {s, s};
    p.size = {w / s, h / s};
  } else {
    WidgetLayout t = WidgetOf(object);
    p.size = t.size;
    p.pivot = t.pivot;
  }
  return p;
}

// The anchor box of `widget` inside `parent`, in the parent's local units from its pivot.
void AnchorBox(const WidgetLayout& widget, const UiPlacement& parent, Vector2& boxMin, Vector2& boxSize) {
  // A parent 200 wide with pivot 0.5 starts at -100; anchors 0.25 and 0.75 then give a box from
  // -50, 100 wide.
  Vector2 parentMin = -Mul(parent.pivot, parent.size);
  boxMin = parentMin + Mul(widget.anchorMin, parent.size);
  boxSize = Mul(widget.anchorMax - widget.anchorMin, parent.size);
}

}  // namespace

bool UiPlacement::Contains(Vector2 p) const {
  // A negative scale swaps Min and Max, hence the sorting below. Points on the edges count as
  // inside.
  Vector2 a = Min(), b = Max();
  return p.x >= std::min(a.x, b.x) && p.x <= std::max(a.x, b.x) && p.y >= std::min(a.y, b.y) &&
         p.y <= std::max(a.y, b.y);
}

std::optional<UiPlacement> PlacementOf(const SceneObject& object) {
  // A canvas ends the walk, so a nested canvas ignores the placement of those above it.
  if (auto* canvas = object.GetComponent<Canvas>()) return CanvasRoot(*canvas, object);
  SceneObject* parentObject = object.Parent();
  if (!parentObject) return std::nullopt;
  std::optional<UiPlacement> parent = PlacementOf(*parentObject);
  if (!parent) return std::nullopt;
  WidgetLayout widget = WidgetOf(object);
  Vector2 boxMin, boxSize;
  AnchorBox(widget, *parent, boxMin, boxSize);
  Vector3 local = object.GetTransform().LocalPosition();
  Vector3 localScale = object.GetTransform().LocalScale();
  Vector2 pivotInParent = boxMin + Mul(widget.pivot, boxSize) + Vector2{local.x, local.y};
  UiPlacement p;
  p.canvas = parent->canvas;
  p.origin = parent->origin + Mul(parent->scale, pivotInParent);
  p.scale = Mul(parent->scale, {localScale.x, localScale.y});
  // The object's own scale is left out, as Min and Max apply it. With equal anchors the box is
  // empty and the widget's size stands alone.
  p.size = boxSize + widget.size;
  p.pivot = widget.pivot;
  return p;
}

Vector2 UiTransform::LocalPosition() const {
  Vector3 p = GetTransform().LocalPosition();
  return {p.x, p.y};
}

void UiTransform::SetLocalPosition(Vector2 p) {
  Vector3 old = GetTransform().LocalPosition();
  GetTransform().SetLocalPosition({p.x, p.y, old.z});
}

Vector2 UiTransform::ScreenPosition() const {
  std::optional<UiPlacement> p = PlacementOf(Object());
  return p ? p->origin : Vector2{};
}

// Undoes PlacementOf: with a parent origin of 100, scale 2 and central anchors and pivots, pixel
// 140 becomes local 20, and 100 + 2 * 20 reads back as 140. Without a canvas above, nothing
// changes.
void UiTransform::SetScreenPosition(Vector2 pixels) {
  SceneObject* parentObject = Object().Parent();
  std::optional<UiPlacement> parent = parentObject ? PlacementOf(*parentObject) : std::nullopt;
  // A parent scaled to zero has no inverse; the division below needs both axes nonzero.
  if (!parent || parent->scale.x == 0 || parent->scale.y == 0) return;
  Vector2 boxMin, boxSize;
  AnchorBox({anchorMin, anchorMax, pivot, size}, *parent, boxMin, boxSize);
  Vector2 inParent{(pixels.x - parent->origin.x) / parent->scale.x, (pixels.y - parent->origin.y) / parent->scale.y};
  SetLocalPosition(inParent - boxMin - Mul(pivot, boxSize));
}

}  // namespace snake
