// Short vibration pulses: a light impact (a single soft tap) and a success (a stronger buzz).
// On desktop they are gamepad rumble where an open gamepad has it; every pulse is logged as the
// event `haptic` {kind: "light_impact" | "success"}, also headless and without a gamepad.
#pragma once

namespace snake {

class Haptics {
 public:
  static void LightImpact();
  static void Success();
};

}  // namespace snake
