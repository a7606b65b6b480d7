// Errors of the renderer's content (a material or texture file that cannot be used) and of the
// window; the message names the file and the problem.
#pragma once

#include <stdexcept>

namespace snake {

class RenderError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace snake
