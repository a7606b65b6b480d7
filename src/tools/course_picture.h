// `snake course-picture --set NAME --level N FILE.png [--content DIR] [--bot SEED]
//                       [--scale PIXELS]`: the whole course of a level side-on in one wide
// picture, as placed before the first push (fruits, blades and checkpoints where they start,
// the end run's zones built), seen straight along +z through an orthographic camera at SCALE
// pixels a unit. With --bot, the automatic player plays the level first and its head's path is
// drawn over the picture (green where it crawled, red where it was lost).
#pragma once

#include <string>
#include <vector>

namespace snake {

int CoursePictureCommand(const std::vector<std::string>& args);

}  // namespace snake
