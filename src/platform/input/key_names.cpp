#include "platform/input/key_names.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>

namespace snake {

std::string NormalizeKeyName(std::string_view name) {
  std::string out;
  out.reserve(name.size());
  for (char c : name) out += c == ' ' ? '_' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// The key table is plain data: it needs no initialised window library.
bool IsKeyName(std::string_view name) {
  if (name.empty()) return false;
  std::string spaced(name);
  std::replace(spaced.begin(), spaced.end(), '_', ' ');
  return SDL_GetKeyFromName(spaced.c_str()) != SDLK_UNKNOWN;
}

}  // namespace snake
