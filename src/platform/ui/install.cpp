/*
 * Makes the widget types known to the component registry, hands the interface a camera callback
 * and registers a factory that builds a UiSystem for a scene. The callback looks the main camera
 * up at each call, so a change of camera needs no new registration.
 */
#include "platform/ui/install.h"

#include <algorithm>

#include "platform/input/input.h"
#include "platform/render/camera.h"

#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/fading_group.h"
#include "platform/ui/image.h"
#include "platform/ui/joystick.h"
#include "platform/ui/text.h"
#include "platform/ui/ui.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/ui_transform.h"

namespace snake {
namespace {

// World-space canvases are seen through the scene's main camera.
bool MainCameraViewProjection(float viewProjection[16]) {
  Camera* camera = Camera::Main();
  // False makes UiSystem skip the world-space canvas being drawn.
  if (!camera) return false;
  float aspect = static_cast<float>(Input::ScreenWidth()) / static_cast<float>(Input::ScreenHeight());
  // The view matrix applies first, then the projection: world to camera to clip space.
  Matrix4 m = camera->ProjectionMatrix(aspect) * camera->ViewMatrix();
  std::copy(m.m, m.m + 16, viewProjection);
  return true;
}

}  // namespace

void InstallUi() {
  ComponentRegistry::Register<Canvas>();
  ComponentRegistry::Register<UiTransform>();
  ComponentRegistry::Register<Image>();
  ComponentRegistry::Register<Text>();
  ComponentRegistry::Register<Button>();
  ComponentRegistry::Register<FadingGroup>();
  ComponentRegistry::Register<Joystick>();
  Ui::SetCameraSource(MainCameraViewProjection);
  SceneSystems::Register("ui", [](Scene& scene) { return std::make_unique<UiSystem>(scene); });
}

}  // namespace snake
