// The script parser over any text: a script either parses or is refused with a ScriptError that
// names its lines; nothing else may happen.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/app/script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    snake::Script script = snake::ParseScript(text, "fuzz.script");
    for (const auto& c : script.commands) (void)snake::CommandName(c.kind);
  } catch (const snake::ScriptError&) {
  }
  return 0;
}
