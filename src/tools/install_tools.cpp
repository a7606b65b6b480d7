/*
 * Plugs the level tools into the app by registering run options, run set-ups and commands with
 * AppExtensions. A set-up looks up its own option, does nothing when it is absent and throws
 * RunSetupError when its value cannot be used. StartAtLevel takes effect by writing progress,
 * while PlayByBot hands back a frame hook that plays.
 */
#include "tools/install_tools.h"

#include <charconv>
#include <iostream>

#include "flow/cohort.h"
#include "flow/new_game_progress.h"
#include "platform/app/app_extensions.h"
#include "tools/bot_command.h"
#include "tools/bot_player.h"
#include "tools/check_levels.h"
#include "tools/course_picture.h"
#include "tools/level_run.h"
#include "tools/level_sets.h"
#include "tools/replay_search.h"
#include "tools/tool_args.h"

namespace snake {
namespace {

// The whole text must be one number that fits the type: "12" passes, while "12x", " 12", "+12", an
// empty text or a number too large fail. With an unsigned type "-1" fails too.
template <typename T>
bool Whole(const std::string& text, T& value) {
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && ptr == text.data() + text.size() && !text.empty();
}

// --level N: the progress of level N of the set this cohort plays, before the first scene.
std::vector<std::unique_ptr<FrameHook>> StartAtLevel(const AppOptions& options) {
  const std::string* value = ExtensionValue(options, "--level");
  if (!value) return {};
  int level = 0;
  if (!Whole(*value, level) || level < 1) throw RunSetupError("--level " + *value + ": expected a level number, 1 or more");
  // Asks about the cohort in force, so the cohort has to be settled before this set-up runs.
  const bool interior = cohort::Is(cohort::kOldControl);
  try {
    for (const LevelSet& set : ReadLevelSets(options.contentDir)) {
      // Sets are matched only by whether they belong to kOldControl, not by their exact cohort. If
      // several sets match, the level must exist in each of them.
      if ((set.cohort == cohort::kOldControl) != interior) continue;
      if (level > static_cast<int>(set.templates.size()))
        throw RunSetupError("--level " + *value + ": the cohort's level set " + set.name + " holds levels 1 to " +
                            std::to_string(set.templates.size()));
    }
  } catch (const ToolError& e) {
    // Trouble in reading the sets is turned into the error type that the other bad values here
    // raise.
    throw RunSetupError(e.what());
  }
  // Written only after the checks, so a refused level leaves the progress alone.
  WriteProgressAtLevel(level);
  return {};
}

// --bot SEED: the automatic player instead of the player's hands.
std::vector<std::unique_ptr<FrameHook>> PlayByBot(const AppOptions& options) {
  const std::string* value = ExtensionValue(options, "--bot");
  if (!value) return {};
  uint64_t seed = 0;
  if (!Whole(*value, seed)) throw RunSetupError("--bot " + *value + ": expected a seed, a whole number 0 or more");
  std::vector<std::unique_ptr<FrameHook>> hooks;
  hooks.push_back(std::make_unique<BotPlayer>(seed, /*playOn=*/true));
  return hooks;
}

// `snake level-sets [--content DIR]`: each set's name and level count, one set a line.
int LevelSetsCommand(const std::vector<std::string>& args) {
  std::string content;
  CLI::App app{"The content's level sets, with the number of levels in each.", "snake level-sets"};
  app.add_option("--content", content, "Content folder")->type_name("DIR");
  if (auto status = ParseToolArgs(app, args)) return *status;
  if (auto status = FindToolContent(content, "level-sets")) return *status;
  try {
    // ReadLevelSets may throw before anything is printed; that gives status 2.
    for (const LevelSet& set : ReadLevelSets(content)) std::cout << set.name << " " << set.templates.size() << "\n";
  } catch (const ToolError& e) {
    std::cerr << "snake level-sets: " << e.what() << "\n";
    return 2;
  }
  return 0;
}

}  // namespace

// The option names given here must match those the set-ups look up with ExtensionValue, or the
// options would be accepted and have no effect.
void InstallTools() {
  AppExtensions::AddRunOption({"--level", "N", "Start at level N of the cohort's level set (the rest of the progress kept)"});
  AppExtensions::AddRunOption({"--bot", "SEED", "The automatic player plays, level after level"});
  AppExtensions::AddRunSetup(StartAtLevel);
  AppExtensions::AddRunSetup(PlayByBot);
  AppExtensions::AddTool({"level-sets", "the content's level sets and their level counts", LevelSetsCommand});
  AppExtensions::AddTool({"level-run", "play one level headless by its replay or the automatic player (JSON report)",
                          LevelRunCommand});
  AppExtensions::AddTool({"check-levels", "check every level's rules and play its replay to a win", CheckLevelsCommand});
  AppExtensions::AddTool({"bot", "the automatic player's win rate, time, fruit and cuts per level", BotCommand});
  AppExtensions::AddTool({"find-replay", "look for a script that wins a level, trying waits where it fails", FindReplayCommand});
  AppExtensions::AddTool({"course-picture", "a side-on picture of a level's whole course", CoursePictureCommand});
}

}  // namespace snake
