#include "platform/ui/install.h"

#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/fading_group.h"
#include "platform/ui/image.h"
#include "platform/ui/joystick.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/ui_transform.h"

namespace snake {

void InstallUi() {
  ComponentRegistry::Register<Canvas>();
  ComponentRegistry::Register<UiTransform>();
  ComponentRegistry::Register<Image>();
  ComponentRegistry::Register<Text>();
  ComponentRegistry::Register<Button>();
  ComponentRegistry::Register<FadingGroup>();
  ComponentRegistry::Register<Joystick>();
  SceneSystems::Register("ui", [](Scene& scene) { return std::make_unique<UiSystem>(scene); });
}

}  // namespace snake
