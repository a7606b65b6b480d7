// The command line over any words: the input is split at NUL bytes and newlines into arguments
// after the program name. Parsing only decides (run, store command or exit with a message); it
// must never throw or touch anything.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/app/command_line.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> words{"snake"};
  std::string word;
  for (size_t i = 0; i < size && words.size() < 64; ++i) {
    char c = static_cast<char>(data[i]);
    if (c == '\0' || c == '\n') {
      words.push_back(word);
      word.clear();
    } else {
      word += c;
    }
  }
  if (!word.empty()) words.push_back(word);
  std::vector<const char*> argv;
  for (const auto& w : words) argv.push_back(w.c_str());
  snake::CommandLine line = snake::ParseCommandLine(static_cast<int>(argv.size()), argv.data());
  if (line.kind == snake::CommandLine::Kind::Exit && line.exitStatus != 0 && line.err.empty()) __builtin_trap();
  return 0;
}
