// The experiment cohorts a game knows, registered by the game at start-up in a fixed order. The
// publisher stand-in draws `--cohort random` among them, in that order, and tells the known names to
// whoever asks (a warning about a name that is not one of them). The engine holds no cohort of its
// own; the default cohort "" is never registered and always known.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace snake {

class CohortRegistry {
 public:
  // Replaces the known names (a game registers once; tests register their own).
  static void Register(std::vector<std::string> names);
  // In the order registered; empty until a game registers.
  static const std::vector<std::string>& Names();
  // A registered name, or the default "".
  static bool IsKnown(std::string_view name);
  // The registered names quoted and joined for a message: "\"A\", \"B\"" ("none" when empty).
  static std::string Listed();
};

}  // namespace snake
