/*
 * Forwards each static call to a single input model, which holds all the state. Feeders queue into
 * that model, and the reads here change only once BeginFrame has applied the queue.
 */
#include "platform/input/input.h"

#include "platform/core/clock.h"
#include "platform/input/key_names.h"

namespace snake {

// Built on first use, so it is ready whichever caller comes first.
InputModel& Input::Model() {
  static InputModel model;
  return model;
}

void Input::BeginFrame() { Model().BeginFrame(Clock::FrameTime()); }
void Input::Reset() { Model().Reset(); }

void Input::SetScreenSize(int width, int height) { Model().SetScreenSize(width, height); }
int Input::ScreenWidth() { return Model().ScreenWidth(); }
int Input::ScreenHeight() { return Model().ScreenHeight(); }

int Input::TouchCount() { return static_cast<int>(Model().Touches().size()); }
// An index out of range throws, a negative one too, since the cast makes it huge. The reference
// holds only until the next BeginFrame, which erases and reorders touches.
const Touch& Input::GetTouch(int index) { return Model().Touches().at(static_cast<size_t>(index)); }
const std::vector<Touch>& Input::Touches() { return Model().Touches(); }

bool Input::GetMouseButton(int b) { return Model().MouseButton(b); }
bool Input::GetMouseButtonDown(int b) { return Model().MouseButtonDown(b); }
bool Input::GetMouseButtonUp(int b) { return Model().MouseButtonUp(b); }
Vector2 Input::MousePosition() { return Model().MousePosition(); }

// The model compares names exactly, so they are normalised here to match the form the keys were
// queued in.
bool Input::GetKey(std::string_view name) { return Model().Key(NormalizeKeyName(name)); }
bool Input::GetKeyDown(std::string_view name) { return Model().KeyDown(NormalizeKeyName(name)); }
bool Input::GetKeyUp(std::string_view name) { return Model().KeyUp(NormalizeKeyName(name)); }

// Unlike key names, axis names must match exactly: "horizontal" reads 0.
float Input::GetAxis(std::string_view name) {
  if (name == "Horizontal") return Model().Axes().x;
  if (name == "Vertical") return Model().Axes().y;
  return 0;
}
Vector2 Input::Axes() { return Model().Axes(); }

TouchStick& Input::Stick() { return Model().Stick(); }

}  // namespace snake
