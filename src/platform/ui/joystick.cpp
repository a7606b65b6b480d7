/*
 * Ties the widget to the shared input stick: enabling and disabling add it to and remove it from
 * the scene's UiSystem, whose Layout calls this one to pass settings in and take positions out.
 */
#include "platform/ui/joystick.h"

#include <cmath>

#include "platform/core/scene.h"
#include "platform/input/input.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/ui_transform.h"

namespace snake {

void Joystick::OnEnable() {
  if (auto* ui = GetScene().GetSystem<UiSystem>()) ui->AddJoystick(*this);
}

void Joystick::OnDisable() {
  if (auto* ui = GetScene().GetSystem<UiSystem>()) ui->RemoveJoystick(*this);
}

void Joystick::Layout() {
  std::optional<UiPlacement> p = PlacementOf(Object());
  if (!p) return;
  // A width of 150 at scale 2 gives 150 pixels of travel. This is set before the Engaged test, so
  // an idle stick is configured too.
  Input::Stick().SetTravel(std::abs(p->size.x * p->scale.x) * 0.5f);
  Input::Stick().SetDeadZone(deadZone);
  if (!Input::Stick().Engaged()) return;
  if (auto* widget = GetComponent<UiTransform>()) widget->SetScreenPosition(Input::Stick().Origin());
  if (SceneObject* h = handle.Get())
    if (auto* knob = h->GetComponent<UiTransform>()) knob->SetScreenPosition(Input::Stick().HandlePosition());
}

bool Joystick::Showing() const { return Input::Stick().Engaged(); }

}  // namespace snake
