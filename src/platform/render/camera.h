// The camera: looks along its object's +z with a vertical field of view in degrees (or, when
// orthographic, a view `orthographicSize` units high on each side of its axis), and clears the
// screen to a solid colour, to the sky, or not at all before drawing. A camera rig is simply the
// camera object's parent. The main camera is the first enabled camera marked `isMain`, else the
// first enabled camera.
#pragma once

#include "platform/content/fields.h"
#include "platform/core/component.h"
#include "platform/render/matrix4.h"

namespace snake {

enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

class Camera : public Component {
  SNAKE_COMPONENT(Camera)
 public:
  float fieldOfView = 60;  // vertical, degrees
  float nearClipPlane = 0.1f;
  float farClipPlane = 500;
  CameraClearFlags clearFlags = CameraClearFlags::Skybox;
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
  bool isMain = true;
  bool orthographic = false;
  float orthographicSize = 5;  // half the view's height in world units, when orthographic

  static void DeclareFields(Fields<Camera>& f);
  static Camera* Main(Scene& scene);
  static Camera* Main();  // of the active scene

  Matrix4 ViewMatrix() const;
  Matrix4 ProjectionMatrix(float aspect) const;
  // Screen pixels (origin bottom-left) of a world point; z is the distance along the view.
  Vector3 WorldToScreenPoint(Vector3 world, int width, int height) const;
};

}  // namespace snake
