// A button: pressed by a touch or the mouse that goes down and comes up again inside its widget's
// rectangle, or by the script's `press PATH`. A press runs the operation `action` of its `target`
// object (see button_actions.h) and raises `onPressed` for code that wires buttons itself. A button
// that is not interactable, inactive, or under a non-interactable fading group ignores presses.
#pragma once

#include <string>

#include "platform/content/fields.h"
#include "platform/core/event.h"

namespace snake {

class Button : public Component {
  SNAKE_COMPONENT(Button)
 public:
  Ref<SceneObject> target;
  std::string action;
  int argument = 0;
  bool interactable = true;
  // A button that is not interactable is drawn greyed out: its widget and everything under it at
  // this share of their alpha.
  static constexpr float kDisabledAlpha = 0.45f;
  Event<> onPressed;

  static void DeclareFields(Fields<Button>& f) {
    f.Field("target", &Button::target)
        .Field("action", &Button::action)
        .Field("argument", &Button::argument)
        .Field("interactable", &Button::interactable);
  }

  // A binding that names no registered operation is a content mistake: logged with the paths.
  void OnStart() override;
  bool CanBePressed() const { return !Refusal(); }
  // Why a press is refused now ("hidden", "not interactable", ...); nullptr when it can be pressed.
  const char* Refusal() const;
  // Runs the bound operation; false when the button cannot be pressed now.
  bool Press();
};

}  // namespace snake
