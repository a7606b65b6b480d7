// Errors of the renderer's content (a material or texture file that cannot be used) and of the
// window; the message names the file and the problem.
#pragma once

#include <stdexcept>

namespace snake {

class RenderError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A window was asked for where there is no display to show it on.
class NoDisplayError : public RenderError {
 public:
  using RenderError::RenderError;
};

}  // namespace snake
