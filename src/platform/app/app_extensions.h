// What a program built on the app adds to it without the app knowing what it is: commands of its
// own (`snake check-levels ...`, run instead of the game) and options of the game's run
// (`--level N`, `--bot SEED`), whose values reach the set-ups registered beside them. A set-up
// runs once the store is open and the areas are installed, before the first scene loads; it may
// refuse the run with a message (a bad argument) and hands back the frame hooks it wants.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/app/options.h"
#include "platform/core/loop.h"

namespace snake {

// A command of its own: `snake NAME ARGS...`. `run` gets the arguments after the name and returns
// the exit status (0 ok, 1 error, 2 bad arguments).
struct ToolCommand {
  std::string name;
  std::string summary;  // one line for --help
  std::function<int(const std::vector<std::string>& args)> run;
};

// An option of the game's run taking one value ("--level", "N", "Start at level N ...").
struct RunOption {
  std::string name;
  std::string valueName;
  std::string help;
};

// Refuses the run: the message is reported as a bad argument (exit status 2).
class RunSetupError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

using RunSetup = std::function<std::vector<std::unique_ptr<FrameHook>>(const AppOptions& options)>;

class AppExtensions {
 public:
  static void AddTool(ToolCommand tool);
  static const ToolCommand* FindTool(std::string_view name);
  static const std::vector<ToolCommand>& Tools();

  static void AddRunOption(RunOption option);
  static const std::vector<RunOption>& RunOptions();

  static void AddRunSetup(RunSetup setup);
  // Every set-up, in the order added; their hooks in that order.
  static std::vector<std::unique_ptr<FrameHook>> SetUpRun(const AppOptions& options);

  // Everything back to nothing registered (tests).
  static void Clear();
};

// The value a run option was given, or nullptr when it was not.
const std::string* ExtensionValue(const AppOptions& options, const std::string& name);

}  // namespace snake
