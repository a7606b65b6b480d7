// The tools' argument parsing: CLI11 over the words after the tool's name, with the game's exit
// statuses (help is 0, a bad argument 2).
#pragma once

#include <CLI/CLI.hpp>

#include <optional>
#include <string>
#include <vector>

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

}  // namespace snake
