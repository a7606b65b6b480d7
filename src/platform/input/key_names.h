// The names keys go by in scripts, recordings and the game's key queries: the window library's
// key names in lower case with '_' for spaces ("left", "a", "left_shift", "f1", "space").
#pragma once

#include <string>
#include <string_view>

namespace snake {

// Lower case, spaces as '_': "Left Shift" -> "left_shift".
std::string NormalizeKeyName(std::string_view name);
// A name some key has (accepts any case, spaces or '_').
bool IsKeyName(std::string_view name);

}  // namespace snake
