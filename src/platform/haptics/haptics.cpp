#include "platform/haptics/haptics.h"

#include "platform/core/event_log.h"
#include "platform/input/gamepads.h"

namespace snake {
namespace {

// Rumble strengths (0 to 1, low- and high-frequency motors) and lengths in milliseconds, tuned to
// feel like a phone's light tap and its double success buzz.
constexpr float kLightLow = 0.0f, kLightHigh = 0.35f;
constexpr int kLightMs = 30;
constexpr float kSuccessLow = 0.4f, kSuccessHigh = 0.6f;
constexpr int kSuccessMs = 90;

}  // namespace

void Haptics::LightImpact() {
  EventLog::Emit("haptic", {{"kind", "light_impact"}});
  Gamepads::Rumble(kLightLow, kLightHigh, kLightMs);
}

void Haptics::Success() {
  EventLog::Emit("haptic", {{"kind", "success"}});
  Gamepads::Rumble(kSuccessLow, kSuccessHigh, kSuccessMs);
}

}  // namespace snake
