// Interface services outside any one widget: pressing a button by its object path (the script's
// `press PATH`), the topmost button under a screen point, and the camera that world-space canvases
// are drawn with.
#pragma once

#include <functional>
#include <string>

#include "platform/math/vector.h"

namespace snake {

class Button;
class Scene;

// What a press by path came to. It reads as true when the button was pressed.
struct PressResult {
  enum class Kind { Pressed, NoObject, NoButton, Refused };
  Kind kind = Kind::Pressed;
  const char* refusal = nullptr;  // Refused: why (Button::Refusal)
  explicit operator bool() const { return kind == Kind::Pressed; }
};

class Ui {
 public:
  // Presses the button on the object at `path`, unless there is no such object, it has no button,
  // or the button refuses presses now (hidden, not interactable).
  static PressResult Press(Scene& scene, const std::string& path);
  // The topmost pressable button of a screen-space canvas whose rectangle holds `pixels`.
  static Button* ButtonAt(Scene& scene, Vector2 pixels);

  // The world-to-clip matrix (column-major, OpenGL clip space) for world-space canvases; the
  // renderer's camera provides it. Without one, world-space canvases are not drawn.
  using CameraSource = std::function<bool(float viewProjection[16])>;
  static void SetCameraSource(CameraSource source);
  static bool CameraMatrix(float viewProjection[16]);
};

}  // namespace snake
