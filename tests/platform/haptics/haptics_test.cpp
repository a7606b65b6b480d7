// Haptic pulses are events whether or not a gamepad can rumble.
#include <gtest/gtest.h>

#include "platform/core/event_log.h"
#include "platform/haptics/haptics.h"
#include "platform/input/gamepads.h"

namespace snake {
namespace {

// Captures the event log while no gamepad is present, sends three pulses and compares the kinds of
// the "haptic" events in call order, so a repeated pulse must be logged again. Capture is switched
// off and emptied afterwards.
TEST(HapticsTest, EachPulseIsAHapticEventOfItsKind) {
  EventLog::SetCapture(true);
  EventLog::ClearCaptured();
  ASSERT_FALSE(Gamepads::Any());
  Haptics::LightImpact();
  Haptics::Success();
  Haptics::LightImpact();
  std::vector<std::string> kinds;
  for (const RecordedEvent& e : EventLog::Captured())
    if (e.name == "haptic") kinds.push_back(std::get<std::string>(*e.Field("kind")));
  EXPECT_EQ(kinds, (std::vector<std::string>{"light_impact", "success", "light_impact"}));
  EventLog::SetCapture(false);
  EventLog::ClearCaptured();
}

}  // namespace
}  // namespace snake
