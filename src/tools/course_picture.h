// `snake course-picture --set NAME --level N FILE.png [--content DIR] [--bot SEED]
//                       [--scale PIXELS]`: the whole course of a level side-on in one wide
// picture, as placed before the first push (fruits, blades and checkpoints where they start,
// the end run's zones built, the snake at its spawn), seen straight along +z through an
// orthographic camera at SCALE pixels a unit (24 unless told; less when the course would pass
// 16384 pixels). With --bot, the automatic player plays the level first (in a child run) and the
// head's path is drawn over the picture: green while it played, with a red cross where it lost a
// run and a yellow ring where it won.
#pragma once

#include <string>
#include <vector>

#include "platform/core/loop.h"
#include "platform/math/vector.h"

namespace snake {

// The box round everything drawn of the placed level (its course, its layers and its end run),
// taken once the level has started.
class CourseBounds : public FrameHook {
 public:
  void EndFrame(Scene& scene) override;
  bool Found() const { return found_; }
  Vector3 Min() const { return min_; }
  Vector3 Max() const { return max_; }

 private:
  bool found_ = false;
  Vector3 min_{}, max_{};
};

int CoursePictureCommand(const std::vector<std::string>& args);

}  // namespace snake
