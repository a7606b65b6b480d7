// `snake level-run`: plays one level of a set headless, from a new game's progress at that level,
// by its replay or by the automatic player, and prints what happened as one JSON object on
// standard output. The level tools run one of these per level in child processes; a designer can
// run one by hand.
//
//   snake level-run --set NAME --level N (--replay FILE | --bot SEED) [--content DIR] [--check]
//                   [--path] [--bounds] [--seconds S] [--game-seed N] [--record FILE]
//
// The report: {"set", "level", "template", "result": "won"|"lost"|"out of time"|"error", "time",
// "fruit", "cuts", "gold", "losses", "lostBy", "lostAt", "lostWhere", "problems": [...],
// "error", "path": [[x, y, z], ...], "bounds": [min x, y, z, max x, y, z]}. `--check` adds the
// level's rules (level_rules.h) to "problems"; `--path` the head's path; `--bounds` the box round
// what is drawn of the placed level. `--record` writes a bot's winning run as a script (a replay
// when the game seed is 1, as check-levels plays replays). The exit status is 0 when the report was written.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace snake {

struct LevelRunRequest {
  std::string contentDir;  // where the game finds its own when empty
  std::string set;
  int level = 0;
  std::string replay;             // a script file; empty with a bot
  std::optional<uint64_t> botSeed;
  std::optional<uint64_t> gameSeed;  // the bot's seed, or 1 for a replay, unless given
  std::string record;                // with a bot: where to write its run as a script when it wins
  bool check = false;
  bool path = false;
  bool bounds = false;
  double seconds = 120;           // game time before the attempt counts as out of time
};

// The arguments for a child that runs `request` (what follows "snake").
std::vector<std::string> LevelRunArguments(const LevelRunRequest& request);

// Plays it in this process and returns the report (one line of JSON).
std::string RunLevel(const LevelRunRequest& request);

int LevelRunCommand(const std::vector<std::string>& args);

}  // namespace snake
