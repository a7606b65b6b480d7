// The gamepads plugged in (windowed runs open them as they come) and their rumble, which the
// haptic pulses use on the desktop. Headless runs open none, so every rumble is a quiet no.
#pragma once

namespace snake {

class Gamepads {
 public:
  // Opens the gamepad subsystem; pads plugged in afterwards arrive as device events.
  static void OpenSubsystem();
  // A pad the window library announced (its device index) or took away (its instance id).
  static void Added(int deviceIndex);
  static void Removed(int instanceId);
  static void CloseAll();
  static bool Any();
  // Strengths 0 to 1 of the low- and high-frequency motors; false when no open pad can rumble.
  static bool Rumble(float lowFrequency, float highFrequency, int milliseconds);
};

}  // namespace snake
