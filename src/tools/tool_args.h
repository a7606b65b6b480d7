// The tools' argument parsing: CLI11 over the words after the tool's name, with the game's exit
// statuses (help is 0, a bad argument 2).
#pragma once

#include <CLI/CLI.hpp>

#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "tools/level_sets.h"

namespace snake {

// Parses `args` into `app`; the exit status to end with when the tool should not go on.
inline std::optional<int> ParseToolArgs(CLI::App& app, const std::vector<std::string>& args) {
  std::vector<std::string> reversed(args.rbegin(), args.rend());
  try {
    app.parse(reversed);
  } catch (const CLI::ParseError& e) {
    int status = app.exit(e);
    return status == 0 ? 0 : 2;
  }
  return std::nullopt;
}

// `dir` made the content folder the tool works on (ContentFolder in level_sets.h); the exit status
// to end with, the reason on stderr, when there is none.
inline std::optional<int> FindToolContent(std::string& dir, const std::string& tool) {
  try {
    dir = ContentFolder(dir);
  } catch (const ToolError& e) {
    std::cerr << "snake " << tool << ": " << e.what() << "\n";
    return 1;
  }
  return std::nullopt;
}

}  // namespace snake
