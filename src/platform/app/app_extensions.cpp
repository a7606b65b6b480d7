/*
 * Keeps the registered tools, run options and run set-ups in one process-wide registry, which the
 * command line parser and RunGame read later, so registration has to come before the parsing.
 */
#include "platform/app/app_extensions.h"

namespace snake {
namespace {

struct Registry {
  std::vector<ToolCommand> tools;
  std::vector<RunOption> options;
  std::vector<RunSetup> setups;
};

Registry& State() {
  // Built on first use, so registering from another file's static initialiser works whatever the
  // order of initialisation.
  static Registry r;
  return r;
}

}  // namespace

void AppExtensions::AddTool(ToolCommand tool) { State().tools.push_back(std::move(tool)); }

const ToolCommand* AppExtensions::FindTool(std::string_view name) {
  // The first match wins when two tools share a name. The pointer goes into the vector, so a later
  // AddTool or Clear can invalidate it.
  for (const ToolCommand& t : State().tools)
    if (t.name == name) return &t;
  return nullptr;
}

const std::vector<ToolCommand>& AppExtensions::Tools() { return State().tools; }

void AppExtensions::AddRunOption(RunOption option) { State().options.push_back(std::move(option)); }

const std::vector<RunOption>& AppExtensions::RunOptions() { return State().options; }

void AppExtensions::AddRunSetup(RunSetup setup) { State().setups.push_back(std::move(setup)); }

std::vector<std::unique_ptr<FrameHook>> AppExtensions::SetUpRun(const AppOptions& options) {
  std::vector<std::unique_ptr<FrameHook>> hooks;
  for (const RunSetup& setup : State().setups)
    for (auto& hook : setup(options)) hooks.push_back(std::move(hook));
  return hooks;
}

void AppExtensions::Clear() { State() = Registry{}; }

const std::string* ExtensionValue(const AppOptions& options, const std::string& name) {
  auto it = options.extensions.find(name);
  return it == options.extensions.end() ? nullptr : &it->second;
}

}  // namespace snake
