/*
 * Turns a command line into an exit status. RunSnake parses the arguments, then prints a ready
 * answer, runs the store command or a registered tool, or hands the options to RunGame. RunGame
 * checks the named files, settles the content folder, opens the store and lets RunWithServices
 * install the areas and enter the headless or windowed run. The event log opens before the store
 * and closes after it, so it spans the whole run.
 */
#include "platform/app/app.h"

#include <filesystem>
#include <iostream>

#include "platform/app/app_extensions.h"
#include "platform/app/area_wiring.h"
#include "platform/app/command_line.h"
#include "platform/app/content_folder.h"
#include "platform/app/run_headless.h"
#include "platform/app/run_windowed.h"
#include "platform/app/script.h"
#include "platform/app/store_command.h"
#include "platform/content/content.h"
#include "platform/core/event_log.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/render/render_error.h"
#include "platform/store/store.h"

namespace snake {
namespace {

int BadArgument(const std::string& message) {
  std::cerr << "snake: " << message << "\n";
  return kExitBadArguments;
}

// What the files named on the command line must allow before anything runs; empty when all is well.
std::string CheckFiles(const AppOptions& options, Script& script) {
  // With an error code, is_directory returns false instead of throwing, so a path that cannot be
  // examined is reported like a missing folder.
  std::error_code ec;
  if (!options.contentDir.empty() && !std::filesystem::is_directory(options.contentDir, ec))
    return "--content " + options.contentDir + ": no such folder";
  if (!options.scriptFile.empty()) {
    try {
      script = LoadScript(options.scriptFile);
    } catch (const ScriptError& e) {
      return std::string("--script: ") + e.what();
    }
    // The test is whether a limit was given, not its size, so --frames 0 counts as one.
    if (options.headless && !options.frames && !options.seconds && !script.HasQuit())
      return "--script " + options.scriptFile +
             ": the script never quits; end it with a quit line or give --frames or --seconds";
  }
  // Opened last, so that a refusal by an earlier check leaves no open log behind.
  if (!options.eventsFile.empty() && !EventLog::Open(options.eventsFile))
    return "--events " + options.eventsFile + ": cannot write this file";
  return "";
}

// The content folder of this run: the one --content names, else the installed one; empty (and
// the reason on stderr) when there is none.
std::string ContentFolderOf(const AppOptions& options) {
  if (!options.contentDir.empty()) return options.contentDir;
  const std::vector<std::filesystem::path> candidates = ContentFolderCandidates(RunningExecutable());
  std::filesystem::path found = FindContentFolder(candidates);
  if (found.empty()) std::cerr << "snake: " << NoContentFolderMessage(candidates) << "\n";
  return found.string();
}

int RunWithServices(const AppOptions& options, const std::string& storePath, Script script,
                    const std::vector<FrameHook*>& watchers) {
  // Local to this function, so the window and the owned hooks are destroyed on return, before
  // RunGame closes the store.
  AreaServices services;
  try {
    services = InstallAreas(options, storePath);
    for (auto& hook : AppExtensions::SetUpRun(options)) services.hooks.push_back(std::move(hook));
  } catch (const AreaOptionError& e) {
    // Caught here because the general handler in RunGame would turn a refused option into status 1
    // instead of 2.
    return BadArgument(e.what());
  } catch (const RunSetupError& e) {
    return BadArgument(e.what());
  }
  services.watchers = watchers;
  return options.headless ? RunHeadless(options, std::move(script), services)
                          : RunWindowed(options, std::move(script), services);
}

}  // namespace

int RunGame(const AppOptions& given, const std::vector<FrameHook*>& watchers) {
  Script script;
  if (std::string problem = CheckFiles(given, script); !problem.empty()) return BadArgument(problem);
  AppOptions options = given;
  options.contentDir = ContentFolderOf(given);
  if (options.contentDir.empty()) {
    // CheckFiles may have opened the event log already, and this return skips the closing steps at
    // the end.
    EventLog::Close();
    return kExitError;
  }
  EventLog::ForwardLog(true);
  // Seeded before the areas are installed; a given seed of 0 counts as a seed.
  if (options.seed) Random::Seed(*options.seed);

  int status = kExitOk;
  try {
    const std::string storePath = options.storePath.empty() ? Store::DefaultPath() : options.storePath;
    Store::Open(storePath);
    Content::SetRoot(options.contentDir);
    status = RunWithServices(options, storePath, std::move(script), watchers);
  } catch (const NoDisplayError& e) {
    Log::Error(std::string(e.what()) + "; run with --headless (and a --script) to play without a display");
    status = kExitError;
  } catch (const std::exception& e) {
    // Content errors, a store that cannot be written: a clear message and status 1.
    Log::Error(e.what());
    status = kExitError;
  }
  // Saves that never succeeded lose progress: that is no normal end.
  if (!Store::Close() && status == kExitOk) {
    // The condition calls Store::Close first, so the store is closed after a failed run too. A
    // status of 1 or 2 is kept; only a run that ended with 0 becomes 1 here.
    Log::Error("settings store: the progress of this run could not be saved");
    status = kExitError;
  }
  EventLog::ForwardLog(false);
  EventLog::Close();
  return status;
}

int RunSnake(int argc, const char* const* argv) {
  CommandLine line = ParseCommandLine(argc, argv);
  switch (line.kind) {
    case CommandLine::Kind::Exit:
      std::cout << line.out;
      std::cerr << line.err;
      return line.exitStatus;
    case CommandLine::Kind::Store:
      return RunStoreCommand(line.store, std::cout, std::cerr);
    case CommandLine::Kind::Tool:
      // The parser chose this kind only after FindTool found the name, so the pointer is not null
      // as long as the registry has not changed since.
      return AppExtensions::FindTool(line.tool)->run(line.toolArgs);
    case CommandLine::Kind::Run:
      break;
  }
  return RunGame(line.options);
}

}  // namespace snake
