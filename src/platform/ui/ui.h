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

class Ui {
 public:
  // Presses the button on the object at `path`; false when there is no such object, it has no
  // button, or the button cannot be pressed now.
  static bool Press(Scene& scene, const std::string& path);
  // The topmost pressable button of a screen-space canvas whose rectangle holds `pixels`.
  static Button* ButtonAt(Scene& scene, Vector2 pixels);

  // The world-to-clip matrix (column-major, OpenGL clip space) for world-space canvases; the
  // renderer's camera provides it. Without one, world-space canvases are not drawn.
  using CameraSource = std::function<bool(float viewProjection[16])>;
  static void SetCameraSource(CameraSource source);
  static bool CameraMatrix(float viewProjection[16]);
};

}  // namespace snake
