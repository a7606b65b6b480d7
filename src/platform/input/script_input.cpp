/*
 * Passes script commands straight to the input model's queues. Key names no key has and the
 * Stationary phase are refused with false, and nothing is queued for them.
 */
#include "platform/input/script_input.h"

#include "platform/input/input.h"
#include "platform/input/key_names.h"

namespace snake {

void ScriptInput::Joystick(float x, float y) { Input::Model().QueueScriptAxes({x, y}); }

bool ScriptInput::Key(std::string_view name, bool down) {
  if (!IsKeyName(name)) return false;
  Input::Model().QueueKey(NormalizeKeyName(name), down);
  return true;
}

bool ScriptInput::Touch(TouchPhase phase, float x, float y) {
  if (phase == TouchPhase::Stationary) return false;
  // Qualified because inside this class plain Touch names the method, not the struct.
  Input::Model().QueuePointer(phase, snake::Touch::kMouseId, {x, y});
  return true;
}

}  // namespace snake
