/*
 * Measures how the automatic player fares by turning every picked level and seed into the argument
 * list of a child run and tallying what the children print. BotCommand builds two parallel lists,
 * the runs and the level each belongs to, and RunChildren hands back each result with its index,
 * which leads Add to the right LevelFigures. Only when the runs are over do Row and Figures turn
 * the same tallies into the table and the JSON. Progress and errors go to stderr, so stdout holds
 * the table alone.
 */
#include "tools/bot_command.h"

#include <algorithm>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/app/child_runs.h"
#include "tools/level_run.h"
#include "tools/level_sets.h"
#include "tools/tool_args.h"

namespace snake {
namespace {

using Json = nlohmann::json;

// A new player who has not won after this long has given up (the skip is offered after 30 s).
constexpr double kBotSeconds = 90;

// Tally of one level. Each run counted in runs ends up in exactly one of wins, errors or losses;
// error keeps only the text of the latest failed run.
struct LevelFigures {
  std::string set, templ;
  int level = 0;
  int runs = 0, wins = 0, errors = 0;
  std::vector<double> winTimes;
  std::vector<int> fruit, cuts;
  std::map<std::string, int> losses;  // "cut", "fall", "out of time"
  std::string error;
};

// Takes its own copy because it sorts. An even count averages the middle two: 10, 1, 3, 2 sorts to
// 1, 2, 3, 10 and gives 2.5. An empty list gives 0.
template <typename T>
double Median(std::vector<T> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  size_t n = v.size();
  return n % 2 ? static_cast<double>(v[n / 2]) : (static_cast<double>(v[n / 2 - 1]) + static_cast<double>(v[n / 2])) / 2;
}

void Add(LevelFigures& f, const ChildRun& run) {
  ++f.runs;
  Json r;
  std::istringstream lines(run.out);
  // The last line that parses as a JSON object is the result, so other output before it does no
  // harm. Parsing is told not to throw; a bad line comes back as a non-object and is passed over.
  for (std::string line; std::getline(lines, line);)
    if (Json j = Json::parse(line, nullptr, false); j.is_object()) r = j;
  // With no object found, r is still null and the child's stderr serves as the error text. The
  // early return keeps failed runs out of the fruit and cut medians.
  if (!r.is_object() || r.value("result", "") == "error") {
    ++f.errors;
    f.error = r.is_object() ? r.value("error", "") : run.err;
    return;
  }
  const std::string result = r.value("result", "");
  f.fruit.push_back(r.value("fruit", 0));
  f.cuts.push_back(r.value("cuts", 0));
  if (result == "won") {
    ++f.wins;
    f.winTimes.push_back(r.value("time", 0.0));
  } else {
    // A plain loss is filed under its cause, while a run that ended otherwise is filed under its
    // result.
    ++f.losses[result == "lost" ? r.value("lostBy", "lost") : result];
  }
}

// Whole percent, rounded half up in integers: 1 win in 8 runs is (100 + 4) / 8 = 13. Failed runs
// count in the divisor, so they lower the rate.
std::string Percent(const LevelFigures& f) {
  return std::to_string(f.runs ? (100 * f.wins + f.runs / 2) / f.runs : 0) + "%";
}

std::string HowLost(const LevelFigures& f) {
  std::string text;
  for (const auto& [how, n] : f.losses) text += (text.empty() ? "" : ", ") + how + " " + std::to_string(n);
  if (f.errors) text += (text.empty() ? "" : ", ") + std::string("error ") + std::to_string(f.errors);
  return text.empty() ? "-" : text;
}

// The level's file name within its set ("09" for levels/levelsInterior/09).
std::string FileOf(const LevelFigures& f) { return f.templ.substr(f.templ.rfind('/') + 1); }

std::string Row(const LevelFigures& f, bool markdown) {
  std::ostringstream out;
  out << std::fixed << std::setprecision(1);
  // A level without wins shows a dash, since the median of no times would read as 0.0 seconds.
  const std::string time = f.wins ? [&] { std::ostringstream t; t << std::fixed << std::setprecision(1) << Median(f.winTimes); return t.str(); }() : "-";
  if (markdown) {
    out << "| " << f.set << " | " << LevelNumber(f.level) << " | " << FileOf(f) << " | " << Percent(f) << " | " << time << " | "
        << Median(f.fruit) << " | " << Median(f.cuts) << " | " << HowLost(f) << " |";
  } else {
    // These widths must match those of the header that BotCommand prints, or the columns drift
    // apart.
    out << std::left << std::setw(20) << f.set << std::setw(4) << LevelNumber(f.level) << std::setw(5) << FileOf(f)
        << std::right << std::setw(6)
        << Percent(f) << std::setw(9) << time << std::setw(8) << Median(f.fruit) << std::setw(7) << Median(f.cuts)
        << "   " << HowLost(f);
  }
  return out.str();
}

Json Figures(const LevelFigures& f) {
  return {{"set", f.set}, {"level", f.level}, {"template", f.templ}, {"runs", f.runs}, {"wins", f.wins},
          {"winRate", f.runs ? static_cast<double>(f.wins) / f.runs : 0.0}, {"medianTime", Median(f.winTimes)},
          {"medianFruit", Median(f.fruit)}, {"medianCuts", Median(f.cuts)}, {"losses", f.losses}, {"error", f.error}};
}

}  // namespace

int BotCommand(const std::vector<std::string>& args) {
  std::string content, onlySet, jsonFile;
  int onlyLevel = 0, seeds = 20, jobs = DefaultParallelRuns();
  bool markdown = false;
  CLI::App app{"The automatic player's win rate, median time, fruit and cuts per level.", "snake bot"};
  app.add_option("--content", content, "Content folder")->type_name("DIR");
  app.add_option("--set", onlySet, "Only this level set")->type_name("NAME");
  app.add_option("--level", onlyLevel, "Only this level (needs --set)")->type_name("N")->check(CLI::PositiveNumber);
  app.add_option("--seeds", seeds, "Runs per level, one seed each (default 20)")->type_name("K")->check(CLI::PositiveNumber);
  app.add_option("--jobs", jobs, "Runs at once (default: every core)")->type_name("N")->check(CLI::PositiveNumber);
  app.add_flag("--markdown", markdown, "Print the table in Markdown");
  app.add_option("--json", jsonFile, "Write the figures as JSON to FILE")->type_name("FILE");
  if (auto status = ParseToolArgs(app, args)) return *status;
  if (auto status = FindToolContent(content, "bot")) return *status;

  std::vector<LevelFigures> figures;
  std::vector<std::vector<std::string>> runs;
  // Entry i is the index in figures of the level that runs[i] plays; with 20 seeds, run 25 belongs
  // to figures[1].
  std::vector<size_t> runLevel;
  try {
    for (const LevelPick& pick : PickLevels(content, onlySet, onlyLevel)) {
      LevelFigures f;
      f.set = pick.set;
      f.templ = pick.templ;
      f.level = pick.level;
      figures.push_back(f);
      // Seeds start at 1 on each level, so all levels face the same set of players.
      for (int seed = 1; seed <= seeds; ++seed) {
        LevelRunRequest r;
        r.contentDir = content;
        r.set = pick.set;
        r.level = pick.level;
        r.botSeed = static_cast<uint64_t>(seed);
        r.seconds = kBotSeconds;
        runs.push_back(LevelRunArguments(r));
        runLevel.push_back(figures.size() - 1);
      }
    }
  } catch (const ToolError& e) {
    std::cerr << "snake bot: " << e.what() << "\n";
    return 2;
  }
  if (figures.empty()) {
    std::cerr << "snake bot: no such level\n";
    return 2;
  }

  size_t levelsDone = 0;
  RunChildren(runs, jobs, [&](size_t index, const ChildRun& run) {
    LevelFigures& f = figures[runLevel[index]];
    Add(f, run);
    // Add counts failed runs too, so this holds once per level, at its last run, whatever order
    // the runs end in.
    if (f.runs == seeds) {
      std::cerr << "[" << ++levelsDone << "/" << figures.size() << "] " << f.set << " " << LevelNumber(f.level) << ": won "
                << f.wins << " of " << f.runs << "\n";
    }
  });

  if (markdown) {
    std::cout << "| set | level | file | win rate | median time to win (s) | median fruit | median cuts | runs lost |\n"
              << "|---|---|---|---|---|---|---|---|\n";
  } else {
    std::cout << std::left << std::setw(20) << "set" << std::setw(4) << "lvl" << std::setw(5) << "file" << std::right
              << std::setw(6) << "won"
              << std::setw(9) << "time s" << std::setw(8) << "fruit" << std::setw(7) << "cuts" << "   runs lost\n";
  }
  Json all = Json::array();
  for (const LevelFigures& f : figures) {
    std::cout << Row(f, markdown) << "\n";
    all.push_back(Figures(f));
  }
  if (!jsonFile.empty()) {
    std::ofstream out(jsonFile);
    out << Json{{"seeds", seeds}, {"levels", all}}.dump(1) << "\n";
    // Tested after writing, so it catches a file that would not open as well as a failed write.
    if (!out) {
      std::cerr << "snake bot: cannot write " << jsonFile << "\n";
      return 1;
    }
  }
  int errors = 0;
  for (const LevelFigures& f : figures) errors += f.errors;
  // Lost runs are ordinary results; only runs that failed make the exit status 1.
  return errors ? 1 : 0;
}

}  // namespace snake
