// Whether this program is a development build: one made to work on the game (the dev preset, a
// debug build with the sanitizers), as opposed to one made to be played (the release preset).
// The build decides it once, with the CMake option SNAKE_DEVELOPMENT_BUILD; `snake --version`
// names it. Tests may pretend to be the other kind.
#pragma once

#include <optional>

namespace snake {

class BuildKind {
 public:
  static bool IsDevelopment();
  // What the build itself says, whatever a test pretends.
  static bool BuiltForDevelopment();
  // Tests: pretend to be a development build (true) or a release build (false); nullopt ends it.
  static void Pretend(std::optional<bool> development);
};

}  // namespace snake
