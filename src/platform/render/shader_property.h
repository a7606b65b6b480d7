// Material property names ("_Color", "_FogMin") interned as small integers, so that materials and
// property blocks compare ids on the drawing path instead of strings.
#pragma once

#include <string>
#include <string_view>

namespace snake {

class ShaderProperty {
 public:
  // The same name always gives the same id, for the life of the program.
  static int Id(std::string_view name);
  static const std::string& Name(int id);
};

}  // namespace snake
