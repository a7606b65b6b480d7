#include "tools/replay_search.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/app/child_runs.h"
#include "tools/level_run.h"
#include "tools/level_sets.h"
#include "tools/tool_args.h"

namespace snake {
namespace {

using Json = nlohmann::json;
namespace fs = std::filesystem;

constexpr double kFirstPush = 0.5;  // game clock of the first push; play time counts from it
constexpr double kRunSeconds = 150;
constexpr size_t kBeam = 2;
constexpr double kProgress = 0.5;  // units further that count as getting somewhere
constexpr int kIdleRounds = 6;     // rounds without getting somewhere before giving up
constexpr uint64_t kBotTries = 12; // the automatic player's seeds tried before the search

std::string ReadText(const std::string& file) {
  std::ifstream in(file);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

struct Move {
  double at;  // game clock
  float x, y;
};
using Plan = std::vector<Move>;

struct Try {
  Plan plan;
  Json report;
  double score = -1e9;
  bool won = false;
};

std::string Script(const Plan& plan) {
  std::ostringstream s;
  s << std::fixed << std::setprecision(2);
  for (const Move& m : plan) s << "at " << m.at << " joystick " << m.x << " " << m.y << "\n";
  return s.str();
}

// How far a try got: a win beats everything (sooner is better), else the furthest the head came
// along the course before it was lost or the time ran out.
double Score(const Json& r) {
  if (r.value("result", "") == "won") return 1e6 - r.value("time", 0.0);
  double furthest = -1e9;
  for (const Json& p : r.value("path", Json::array())) furthest = std::max(furthest, p[0].get<double>());
  if (r.contains("lostWhere") && r.value("result", "") == "lost") furthest = std::min(furthest, r["lostWhere"][0].get<double>());
  return furthest;
}

// The moment the try stopped getting anywhere: its loss, or the last time the head got further.
double StuckAt(const Json& r) {
  if (r.value("result", "") == "lost" && r.contains("lostAt")) return r["lostAt"].get<double>() + kFirstPush;
  double best = -1e9, when = 0;
  const Json& path = r.value("path", Json::array());
  for (size_t i = 0; i < path.size(); ++i)
    if (path[i][0].get<double>() > best + 0.05) {
      best = path[i][0].get<double>();
      when = static_cast<double>(i) * 0.1;
    }
  return when;
}

Plan Before(const Plan& plan, double t) {
  Plan kept;
  for (const Move& m : plan)
    if (m.at < t) kept.push_back(m);
  return kept;
}

// Every change to try after the plan's moves up to `back` seconds before `stuck`.
std::vector<Plan> Variations(const Plan& plan, double stuck, double reach) {
  std::vector<Plan> out;
  for (double back : {0.8 * reach, 1.6 * reach, 3.0 * reach}) {
    const double from = std::max(kFirstPush + 0.02, stuck - back);
    Plan head = Before(plan, from);
    if (head.empty()) head.push_back({kFirstPush, 1, 0});
    for (double wait = 0.25; wait <= 4.01; wait += 0.25) {  // stop, wait, go on
      Plan p = head;
      p.push_back({from, 0, 0});
      p.push_back({from + wait, 1, 0});
      out.push_back(p);
    }
    for (double up : {0.8, 1.6, 2.4}) {  // push up into a step or over a hole
      Plan p = head;
      p.push_back({from, 1, 0.75f});
      p.push_back({from + up, 1, 0});
      out.push_back(p);
    }
    for (double wait = 0.5; wait <= 3.01; wait += 0.5) {  // stop, wait, then up into a step
      Plan p = head;
      p.push_back({from, 0, 0});
      p.push_back({from + wait, 1, 0.75f});
      p.push_back({from + wait + 1.6, 1, 0});
      out.push_back(p);
    }
    for (double wait = 0.5; wait <= 3.01; wait += 0.5) {  // back off, then go
      Plan p = head;
      p.push_back({from, -1, 0});
      p.push_back({from + 0.4, 0, 0});
      p.push_back({from + 0.4 + wait, 1, 0});
      out.push_back(p);
    }
  }
  return out;
}

std::vector<Try> Evaluate(const LevelRunRequest& base, const std::vector<Plan>& plans, const fs::path& scratch, int jobs) {
  std::vector<Try> tries(plans.size());
  std::vector<std::vector<std::string>> runs;
  for (size_t i = 0; i < plans.size(); ++i) {
    tries[i].plan = plans[i];
    const fs::path file = scratch / ("try" + std::to_string(i) + ".script");
    std::ofstream(file) << Script(plans[i]);
    LevelRunRequest r = base;
    r.replay = file.string();
    r.path = true;
    r.seconds = kRunSeconds;
    runs.push_back(LevelRunArguments(r));
  }
  RunChildren(runs, jobs, [&](size_t i, const ChildRun& run) {
    std::istringstream lines(run.out);
    for (std::string line; std::getline(lines, line);)
      if (Json j = Json::parse(line, nullptr, false); j.is_object()) tries[i].report = j;
    if (!tries[i].report.is_object()) return;
    tries[i].score = Score(tries[i].report);
    tries[i].won = tries[i].report.value("result", "") == "won";
  });
  return tries;
}

// The automatic player's first winning run over a few seeds, at the game seed replays are played
// with, as a script; empty when none wins.
std::string BotWin(const LevelRunRequest& base, const fs::path& scratch, int jobs) {
  std::vector<std::vector<std::string>> runs;
  for (uint64_t seed = 1; seed <= kBotTries; ++seed) {
    LevelRunRequest r = base;
    r.botSeed = seed;
    r.gameSeed = 1;
    r.seconds = kRunSeconds;
    r.record = (scratch / ("bot" + std::to_string(seed) + ".script")).string();
    runs.push_back(LevelRunArguments(r));
  }
  std::string best;
  double fastest = 1e9;
  RunChildren(runs, jobs, [&](size_t, const ChildRun& run) {
    Json r = Json::parse(run.out.substr(0, run.out.find('\n')), nullptr, false);
    if (!r.is_object() || !r.contains("recorded") || r.value("time", 1e9) >= fastest) return;
    fastest = r.value("time", 1e9);
    best = ReadText(r["recorded"].get<std::string>());
  });
  if (!best.empty()) std::cerr << "the automatic player wins it at " << fastest << " s\n";
  return best;
}

// Prints the winning script (and saves it as the level's replay with --write).
int Keep(const LevelRunRequest& base, const std::string& templ, const std::string& script, bool write, const fs::path& scratch) {
  std::error_code ec;
  fs::remove_all(scratch, ec);
  std::cout << script;
  if (write) {
    const fs::path file = fs::path(base.contentDir) / ReplayFileOf(templ);
    fs::create_directories(file.parent_path());
    std::ofstream(file) << script;
    std::cerr << "written to " << file.string() << "\n";
  }
  return 0;
}

}  // namespace

int FindReplayCommand(const std::vector<std::string>& args) {
  LevelRunRequest base;
  int jobs = DefaultParallelRuns(), rounds = 20;
  bool write = false;
  CLI::App app{"Looks for a script that wins a level by trying waits, pushes up and steps back where it fails.",
               "snake find-replay"};
  app.add_option("--content", base.contentDir, "Content folder")->type_name("DIR");
  app.add_option("--set", base.set, "Level set")->required()->type_name("NAME");
  app.add_option("--level", base.level, "Level number, from 1")->required()->type_name("N");
  app.add_option("--jobs", jobs, "Tries at once (default: every core)")->type_name("N")->check(CLI::PositiveNumber);
  app.add_option("--rounds", rounds, "Rounds before giving up (default 20)")->type_name("R")->check(CLI::PositiveNumber);
  app.add_flag("--write", write, "Save a win as the level's replay under the content folder");
  if (auto status = ParseToolArgs(app, args)) return *status;
  if (auto status = FindToolContent(base.contentDir, "find-replay")) return *status;

  std::string templ;
  try {
    templ = PickLevel(base.contentDir, base.set, base.level).templ;
  } catch (const ToolError& e) {
    std::cerr << "snake find-replay: " << e.what() << "\n";
    return 2;
  }
  const fs::path scratch = fs::temp_directory_path() / ("snake-find-replay-" + std::to_string(::getpid()));
  fs::create_directories(scratch);
  if (std::string won = BotWin(base, scratch, jobs); !won.empty()) return Keep(base, templ, won, write, scratch);

  // A few of the furthest tries are carried from round to round, so that one dead end does not
  // end the search.
  std::vector<Try> beam = {Evaluate(base, {{{kFirstPush, 1, 0}}}, scratch, 1).front()};
  Try best = beam.front();
  double reach = 1;
  int idle = 0;
  for (int round = 1; round <= rounds && !best.won && idle < kIdleRounds; ++round) {
    std::vector<Plan> plans;
    for (const Try& t : beam)
      for (Plan& p : Variations(t.plan, StuckAt(t.report), reach)) plans.push_back(std::move(p));
    std::vector<Try> tries = Evaluate(base, plans, scratch, jobs);
    std::sort(tries.begin(), tries.end(), [](const Try& a, const Try& b) { return a.score > b.score; });
    beam.clear();
    for (const Try& t : tries) {
      if (beam.size() == kBeam) break;
      // Tries that end at the same place are one dead end.
      bool same = false;
      for (const Try& b : beam) same = same || std::fabs(b.score - t.score) < 0.3;
      if (!same) beam.push_back(t);
    }
    const Try& top = tries.front();
    std::cerr << "round " << round << ": best " << (top.won ? "wins" : "reaches x = " + std::to_string(top.score))
              << " (was " << best.score << ")\n";
    if (top.score > best.score + kProgress) {
      best = top;
      reach = 1;
      idle = 0;
    } else {
      if (top.score > best.score) best = top;
      reach *= 1.5;  // nothing nearby helped: change the plan from further back
      ++idle;
    }
  }
  std::error_code ec;
  fs::remove_all(scratch, ec);
  if (!best.won) {
    std::cerr << "snake find-replay: no win found; the best try reaches x = " << best.score << " ("
              << best.report.value("result", "") << (best.report.contains("lostBy") ? ", " + best.report.value("lostBy", "") : "")
              << ")\n";
    std::cout << Script(best.plan);
    return 1;
  }
  std::ostringstream text;
  text << "# Found by snake find-replay: it wins at " << std::fixed << std::setprecision(1) << best.report.value("time", 0.0)
       << " s of play with " << best.report.value("fruit", 0) << " fruit eaten and " << best.report.value("cuts", 0)
       << " cuts.\n"
       << Script(best.plan);
  return Keep(base, templ, text.str(), write, scratch);
}

}  // namespace snake
