#include "tools/course_picture.h"

#include <iostream>

namespace snake {

int CoursePictureCommand(const std::vector<std::string>&) {
  std::cerr << "snake course-picture: not yet\n";
  return 1;
}

}  // namespace snake
