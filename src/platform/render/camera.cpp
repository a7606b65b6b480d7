/*
 * Picks the camera to draw with and builds its view and projection matrices from its transform and
 * lens fields. WorldToScreenPoint chains the two matrices, divides by w and maps the result to
 * pixels. No matrix is cached, so a changed field counts from the next call.
 */
#include "platform/render/camera.h"

#include "platform/core/scene.h"

namespace snake {

void Camera::DeclareFields(Fields<Camera>& f) {
  f.Field("fieldOfView", &Camera::fieldOfView)
      .Field("nearClipPlane", &Camera::nearClipPlane)
      .Field("farClipPlane", &Camera::farClipPlane)
      .Field("clearFlags", &Camera::clearFlags)
      .Field("backgroundColor", &Camera::backgroundColor)
      .Field("isMain", &Camera::isMain)
      .Field("orthographic", &Camera::orthographic)
      .Field("orthographicSize", &Camera::orthographicSize);
}

Camera* Camera::Main(Scene& scene) {
  Camera* first = nullptr;
  for (Component* c : scene.AllComponents()) {
    auto* camera = dynamic_cast<Camera*>(c);
    if (!camera || !camera->IsActiveAndEnabled()) continue;
    if (camera->isMain) return camera;
    if (!first) first = camera;
  }
  return first;
}

Camera* Camera::Main() {
  Scene* scene = Scene::Active();
  return scene ? Main(*scene) : nullptr;
}

Matrix4 Camera::ViewMatrix() const {
  const Transform& t = GetTransform();
  return Matrix4::ViewFromCamera(t.Position(), t.Rotation());
}

Matrix4 Camera::ProjectionMatrix(float aspect) const {
  if (orthographic) {
    // Half extents: orthographicSize 5 at aspect 2 gives a view 20 wide and 10 high.
    const float h = orthographicSize, w = orthographicSize * aspect;
    return Matrix4::Orthographic(-w, w, -h, h, nearClipPlane, farClipPlane);
  }
  return Matrix4::Perspective(fieldOfView, aspect, nearClipPlane, farClipPlane);
}

Vector3 Camera::WorldToScreenPoint(Vector3 world, int width, int height) const {
  const Matrix4 view = ViewMatrix();
  Vector4 c = (ProjectionMatrix(static_cast<float>(width) / static_cast<float>(height)) * view).Transform({world.x, world.y, world.z, 1});
  // In perspective, w is zero for a point in the camera's own plane, where the division below has
  // no result.
  if (c.w == 0) return {};
  // The distance along the view, also when orthographic (where w is always 1).
  const float along = -view.Transform({world.x, world.y, world.z, 1}).z;
  // Maps -1..1 to 0..size: at width 800, c.x / c.w = 0.5 gives 0.75 * 800 = 600. A point behind
  // the camera has a negative z.
  return {(c.x / c.w * 0.5f + 0.5f) * static_cast<float>(width),
          (c.y / c.w * 0.5f + 0.5f) * static_cast<float>(height), along};
}

}  // namespace snake
