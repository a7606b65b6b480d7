/*
 * Runs one level in this process and turns what happened into a single line of JSON.
 * LevelRunCommand fills a request from command-line options, while LevelRunArguments does the
 * reverse for a child process. RunLevel picks the level, points the game at a throwaway store, and
 * passes RunGame hooks that watch, measure, check or play the level frame by frame. Once RunGame
 * returns, the report is assembled from what those hooks gathered and from the captured event log.
 */
#include "tools/level_run.h"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "platform/app/app.h"
#include "platform/core/event_log.h"
#include "platform/core/log.h"
#include "tools/bot_player.h"
#include "tools/course_picture.h"
#include "tools/level_rules.h"
#include "tools/level_sets.h"
#include "tools/level_watcher.h"
#include "tools/tool_args.h"

namespace snake {
namespace {

using Json = nlohmann::json;
namespace fs = std::filesystem;

// A folder of its own for the run's store, gone when the run is.
class ScratchFolder {
 public:
  ScratchFolder() {
    std::string pattern = (fs::temp_directory_path() / "snake-level-XXXXXX").string();
    // mkdtemp writes the folder's real name over the XXXXXX in place, so it needs the mutable
    // buffer, and path_ can only be taken from pattern afterwards.
    if (!::mkdtemp(pattern.data())) throw ToolError("cannot make a temporary folder in " + fs::temp_directory_path().string());
    path_ = pattern;
  }
  ~ScratchFolder() {
    // With an error code, a failed removal is not thrown out of the destructor, which may be
    // running while a ToolError is already unwinding.
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  const fs::path& Path() const { return path_; }

 private:
  fs::path path_;
};

Json Vec(Vector3 v) { return Json::array({v.x, v.y, v.z}); }

// Searches from the newest event back, so the last error wins. An error event without a text
// message is passed over, and an empty string means none was found.
std::string LastError() {
  const auto& events = EventLog::Captured();
  for (auto it = events.rbegin(); it != events.rend(); ++it) {
    if (it->name != "error") continue;
    if (const EventValue* m = it->Field("message"); m && std::holds_alternative<std::string>(*m))
      return std::get<std::string>(*m);
  }
  return "";
}

}  // namespace

// Mirrors the options that LevelRunCommand parses, so a new request field has to be added in both
// places. Set either replay or botSeed, not both: the child's parser refuses the two together.
std::vector<std::string> LevelRunArguments(const LevelRunRequest& r) {
  std::vector<std::string> args = {"level-run", "--content", r.contentDir, "--set", r.set, "--level",
                                   std::to_string(r.level), "--seconds", std::to_string(r.seconds)};
  if (!r.replay.empty()) args.insert(args.end(), {"--replay", r.replay});
  if (r.botSeed) args.insert(args.end(), {"--bot", std::to_string(*r.botSeed)});
  if (r.check) args.push_back("--check");
  if (r.path) args.push_back("--path");
  if (r.bounds) args.push_back("--bounds");
  if (r.gameSeed) args.insert(args.end(), {"--game-seed", std::to_string(*r.gameSeed)});
  if (!r.record.empty()) args.insert(args.end(), {"--record", r.record});
  return args;
}

std::string RunLevel(const LevelRunRequest& request) {
  const LevelPick pick = PickLevel(request.contentDir, request.set, request.level);
  const std::string templ = pick.templ;

  // Has to stay in scope until RunGame has returned, because the run's settings.db lies inside it.
  ScratchFolder scratch;
  AppOptions options;
  options.headless = true;
  options.storePath = (scratch.Path() / "settings.db").string();
  options.contentDir = request.contentDir;
  options.cohort = pick.cohort;
  // An explicit game seed wins, then the bot's seed, then 1. Bot seed 7 alone gives game seed 7; a
  // replay without a game seed gets 1.
  options.seed = request.gameSeed ? *request.gameSeed : request.botSeed.value_or(1);
  options.scriptFile = request.replay;
  // Game time, which stands still while an ad shows (the watcher ends the attempt at its limit).
  options.seconds = request.seconds + 2;
  options.extensions["--level"] = std::to_string(request.level);

  WatchRules rules;
  // With 120 seconds asked for, the watcher's limit is 120 and the game's own is 122, which leaves
  // the watcher room to decide the result first.
  rules.timeLimit = request.seconds;
  rules.recordPath = request.path;
  LevelWatcher watcher(rules);
  LevelRules levelRules(request.contentDir, TemplateFileOf(templ));
  // Built even when no bot was asked for, but it takes part only if added to the hooks below.
  BotPlayer bot(request.botSeed.value_or(0), /*playOn=*/false);
  CourseBounds bounds;
  std::vector<FrameHook*> watchers = {&watcher, &bounds};
  if (request.check) watchers.push_back(&levelRules);
  if (request.botSeed) watchers.push_back(&bot);

  // Capture is on before the game starts, so that an error raised during loading can reach
  // LastError.
  EventLog::SetCapture(true);
  int status = RunGame(options, watchers);
  const LevelOutcome& o = watcher.Outcome();
  Json report = {{"set", pick.set}, {"level", request.level}, {"template", templ},
                 {"result", status == 0 ? ResultName(o.result) : "error"}, {"time", o.playTime},
                 {"fruit", o.fruit}, {"cuts", o.cuts}, {"gold", o.gold}, {"losses", o.losses}};
  // Depends on the losses counted, not on the result, so a won run that had a loss along the way
  // carries these fields too.
  if (o.losses > 0) report.update({{"lostBy", o.lostBy}, {"lostAt", o.lostAt}, {"lostWhere", Vec(o.lostWhere)}});
  if (status != 0) {
    std::string error = LastError();
    report["error"] = error.empty() ? "the run ended with exit status " + std::to_string(status) : error;
  }
  if (request.check) report["problems"] = levelRules.Problems();
  if (request.bounds && bounds.Found())
    report["bounds"] = Json::array({bounds.Min().x, bounds.Min().y, bounds.Min().z, bounds.Max().x, bounds.Max().y, bounds.Max().z});
  // Only a winning bot run is written out. The "recorded" key appears in that case alone, so a
  // caller can tell from the report whether there is a script to pick up.
  if (!request.record.empty() && request.botSeed && o.result == LevelOutcome::Result::Won) {
    std::ofstream out(request.record);
    out << "# The automatic player's winning run (bot seed " << *request.botSeed << ", game seed " << *options.seed
        << "): it wins at " << o.playTime << " s of play.\n"
        << bot.Recording();
    report["recorded"] = request.record;
  }
  if (request.path) {
    Json path = Json::array();
    for (Vector3 p : o.path) path.push_back(Vec(p));
    report["path"] = path;
  }
  // dump without an indent keeps the report on one line.
  return report.dump();
}

// Returns 2 for a request that cannot be run and 0 once the report is printed, even when the level
// was lost or the game ended in an error; callers must read "result".
int LevelRunCommand(const std::vector<std::string>& args) {
  LevelRunRequest r;
  // Parsed into a plain number and copied to the optional only if the option was given, so that an
  // explicit seed 0 differs from no seed.
  uint64_t seed = 0;
  CLI::App app{"Plays one level headless by its replay or the automatic player and prints a JSON report.",
               "snake level-run"};
  app.add_option("--content", r.contentDir, "Content folder")->type_name("DIR");
  app.add_option("--set", r.set, "Level set")->required()->type_name("NAME");
  app.add_option("--level", r.level, "Level number, from 1")->required()->type_name("N");
  auto* replay = app.add_option("--replay", r.replay, "Script to play")->type_name("FILE");
  auto* bot = app.add_option("--bot", seed, "Let the automatic player play, with this seed")->type_name("SEED");
  replay->excludes(bot);
  app.add_flag("--check", r.check, "Check the level's rules too");
  app.add_flag("--path", r.path, "Report the head's path");
  app.add_flag("--bounds", r.bounds, "Report the box round the placed level");
  app.add_option("--seconds", r.seconds, "Game time before the attempt is out of time")->type_name("S");
  uint64_t gameSeed = 0;
  app.add_option("--game-seed", gameSeed, "Seed of the game's random numbers (default: the bot's, or 1)")->type_name("N");
  app.add_option("--record", r.record, "With --bot: write its run as a script when it wins")->type_name("FILE");
  if (auto status = ParseToolArgs(app, args)) return *status;
  if (auto status = FindToolContent(r.contentDir, "level-run")) return *status;
  if (app.count("--bot")) r.botSeed = seed;
  if (app.count("--game-seed")) r.gameSeed = gameSeed;
  // A check alone is enough: the level then runs with neither script nor bot.
  if (!r.botSeed && r.replay.empty() && !r.check) {
    std::cerr << "snake level-run: --replay FILE, --bot SEED or --check is needed\n";
    return 2;
  }
  try {
    std::cout << RunLevel(r) << std::endl;
  } catch (const ToolError& e) {
    std::cerr << "snake level-run: " << e.what() << "\n";
    return 2;
  }
  return 0;
}

}  // namespace snake
