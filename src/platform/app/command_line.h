// The command line: the game's options and the `snake store` command, parsed and checked before
// anything runs. A value that makes no sense (`--frames -3`, `--dump 60`, `--size 0x10`) is a bad
// argument with a message naming the option.
#pragma once

#include <string>
#include <vector>

#include "platform/app/options.h"

namespace snake {

struct CommandLine {
  enum class Kind { Run, Store, Tool, Exit };
  Kind kind = Kind::Exit;
  AppOptions options;  // Run
  StoreCommand store;  // Store
  std::string tool;    // Tool: its name, and the arguments after it
  std::vector<std::string> toolArgs;
  // Exit: the status to end with, and what to print (help on stdout, a bad argument on stderr).
  int exitStatus = 0;
  std::string out;
  std::string err;
};

// Exit statuses of the program.
constexpr int kExitOk = 0;
constexpr int kExitError = 1;
constexpr int kExitBadArguments = 2;

CommandLine ParseCommandLine(int argc, const char* const* argv);

}  // namespace snake
