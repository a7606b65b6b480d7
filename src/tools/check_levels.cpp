/*
 * Checks levels by running each picked one in a child run and judging the JSON that the child
 * prints. The command turns its picks into two lists that share an index, the jobs and the child
 * arguments. As a child's result comes in, the index finds its job again and the output becomes a
 * list of problems; an empty list is a pass. Problems of the content as a whole are counted apart
 * from failed levels, and either kind makes the exit status 1. Status 2 means the levels could not
 * be picked or the list of missing replays could not be read.
 */
#include "tools/check_levels.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>
#include <iomanip>
#include <iostream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/app/child_runs.h"
#include "tools/content_usage.h"
#include "tools/level_run.h"
#include "tools/level_sets.h"
#include "tools/tool_args.h"

namespace snake {
namespace {

using Json = nlohmann::json;
namespace fs = std::filesystem;

struct LevelJob {
  std::string set;
  std::string templ;
  int level = 0;
  std::string replay;  // relative to the content folder; empty when the level has none
};

// Formats in a stream of its own, so the caller's stream keeps its number format: 12.34 gives
// "12.3 s".
std::string Seconds(double s) {
  std::ostringstream out;
  out << std::fixed << std::setprecision(1) << s << " s";
  return out.str();
}

// The problems of one level from its child's report (or its failure to report).
std::vector<std::string> ProblemsOf(const std::string& content, const LevelJob& job, const ChildRun& run, Json& report) {
  std::vector<std::string> problems;
  std::istringstream lines(run.out);
  for (std::string line; std::getline(lines, line);) {
    // With exceptions off, a line that is not JSON gives a discarded value, which is no object, so
    // other output from the child is passed over. If several objects are printed, the last one
    // counts.
    Json j = Json::parse(line, nullptr, false);
    if (j.is_object()) report = j;
  }
  // The report is still null here when no object was printed. The child's stderr then stands in as
  // the problem, or its status when stderr is empty, and nothing further can be judged.
  if (!report.is_object()) {
    std::string err = run.err.empty() ? "the check ended with status " + std::to_string(run.status) : run.err;
    while (!err.empty() && err.back() == '\n') err.pop_back();
    problems.push_back(content + "/" + TemplateFileOf(job.templ) + ": /: " + err);
    return problems;
  }
  if (report.value("result", "") == "error") {
    std::string e = report.value("error", "");
    // Loader messages read "file: place: problem" relative to the content folder; a component's
    // own refusal names only the object, which lies in the level.
    const bool namesFile = e.rfind("templates/", 0) == 0 || e.rfind("scene.json", 0) == 0;
    problems.push_back(namesFile ? content + "/" + e : content + "/" + TemplateFileOf(job.templ) + ": " + e);
  }
  // Each entry must be a string, as get throws on another type. These are added whatever the
  // result was, so a level that is won can still fail on its rules.
  for (const Json& p : report.value("problems", Json::array())) problems.push_back(p.get<std::string>());
  const std::string replayFile = content + "/" + (job.replay.empty() ? ReplayFileOf(job.templ) : job.replay);
  // The caller empties job.replay when the file does not exist, so the name for the message is
  // worked out again above. The words "no replay for this level" are searched for by the command
  // when it excuses a listed level; change both together.
  if (job.replay.empty()) {
    // An error result is left out of the next branch because its own message was added above; a
    // second line about not winning would only repeat it.
    problems.push_back(replayFile + ": /: no replay for this level (a script that wins it)");
  } else if (report.value("result", "") != "won" && report.value("result", "") != "error") {
    std::ostringstream line;
    line << std::fixed << std::setprecision(1) << replayFile << ": ";
    if (report.contains("lostWhere")) {
      line << "at " << Seconds(report.value("lostAt", 0.0)) << " near x = " << report["lostWhere"][0].get<double>()
           << ": the replay loses the level (" << (report.value("lostBy", "") == "fall" ? "a fall" : "a cut at the neck")
           << ") and does not win it";
    } else {
      line << "at " << Seconds(report.value("time", 0.0)) << ": the replay ends without a win";
    }
    problems.push_back(line.str());
  }
  return problems;
}

// Used only for a level with a replay and no problems, which means its result was "won". Example:
// "won in 42.0 s, fruit 3, cuts 0, gold 1".
std::string PassLine(const Json& r) {
  std::ostringstream out;
  out << "won in " << Seconds(r.value("time", 0.0)) << ", fruit " << r.value("fruit", 0) << ", cuts "
      << r.value("cuts", 0) << ", gold " << r.value("gold", 0);
  return out.str();
}

}  // namespace

int CheckLevelsCommand(const std::vector<std::string>& args) {
  std::string content, onlySet, missingList;
  // 0 stands for no chosen level; the option accepts only positive numbers, so it cannot be typed.
  int jobs = DefaultParallelRuns(), onlyLevel = 0;
  CLI::App app{"Checks every level's rules and plays its replay, which must win it.", "snake check-levels"};
  app.add_option("--content", content, "Content folder")->type_name("DIR");
  app.add_option("--set", onlySet, "Only this level set")->type_name("NAME");
  app.add_option("--level", onlyLevel, "Only this level of the set (needs --set)")->type_name("N")->check(CLI::PositiveNumber);
  app.add_option("--jobs", jobs, "Levels checked at once (default: every core)")->type_name("N")->check(CLI::PositiveNumber);
  app.add_option("--missing-replays", missingList,
                 "Levels (template names, one a line) known to have no replay yet: their missing replay is\n"
                 "noted, not failed; a listed level whose replay wins fails until it is taken off the list")
      ->type_name("FILE");
  if (auto status = ParseToolArgs(app, args)) return *status;
  if (auto status = FindToolContent(content, "check-levels")) return *status;

  std::vector<LevelPick> picks;
  try {
    picks = PickLevels(content, onlySet, onlyLevel);
  } catch (const ToolError& e) {
    std::cerr << "snake check-levels: " << e.what() << "\n";
    return 2;
  }

  int failures = 0;
  // The content as a whole first.
  for (const std::string& problem : UnusedContent(content)) {
    std::cout << problem << "\n";
    ++failures;
  }

  // Read before any child starts, so a wrong path ends the command at once and not after a long
  // run.
  std::set<std::string> knownMissing;
  if (!missingList.empty()) {
    std::ifstream in(missingList);
    if (!in) {
      std::cerr << "snake check-levels: --missing-replays " << missingList << ": cannot read it\n";
      return 2;
    }
    for (std::string line; std::getline(in, line);) {
      // Without a '#', find gives npos and substr keeps the whole line. "level_a  # later" becomes
      // "level_a", and a line with only a comment becomes empty and is skipped. Spaces in front
      // are kept, so an indented name would match no level.
      line = line.substr(0, line.find('#'));
      while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back()))) line.pop_back();
      if (!line.empty()) knownMissing.insert(line);
    }
  }

  std::vector<LevelJob> levels;
  std::vector<std::vector<std::string>> runs;
  for (const LevelPick& pick : picks) {
    LevelJob job{pick.set, pick.templ, pick.level, ReplayFileOf(pick.templ)};
    std::error_code ec;
    // The error_code form returns false where the other would throw, so a path that cannot be
    // examined counts as no replay.
    if (!fs::is_regular_file(fs::path(content) / job.replay, ec)) job.replay.clear();
    LevelRunRequest r;
    r.contentDir = content;
    r.set = pick.set;
    r.level = pick.level;
    r.replay = job.replay.empty() ? "" : content + "/" + job.replay;
    r.check = true;
    // Without a replay there is nothing to play through, so a short run is enough to get the
    // report on the rules.
    r.seconds = job.replay.empty() ? 0.1 : 180;
    // Both lists must grow together, since the index of a run is used to look up its job.
    levels.push_back(job);
    runs.push_back(LevelRunArguments(r));
  }

  size_t done = 0;
  int failedLevels = 0;
  // Changes plain counters and prints in pieces, so calls must not overlap. The number printed
  // first counts finished levels and is not the level's place in the list.
  RunChildren(runs, jobs, [&](size_t index, const ChildRun& run) {
    const LevelJob& job = levels[index];
    Json report;
    std::vector<std::string> problems = ProblemsOf(content, job, run, report);
    std::string note;
    // Being listed excuses only the missing replay. Other problems of the level stay and fail it,
    // as does a replay that exists but does not win.
    if (knownMissing.count(job.templ)) {
      const std::string noReplay = ": /: no replay for this level";
      auto it = std::find_if(problems.begin(), problems.end(), [&](const std::string& p) { return p.find(noReplay) != std::string::npos; });
      if (it != problems.end()) {
        problems.erase(it);
        note = "  (no replay yet, listed in " + missingList + ")";
      } else if (report.value("result", "") == "won") {
        problems.push_back(missingList + ": " + job.templ + ": its replay wins it now: take it off the list");
      }
    }
    ++done;
    std::cout << "[" << done << "/" << levels.size() << "] " << job.set << " " << LevelNumber(job.level) << " ("
              << job.templ << ") ";
    if (problems.empty()) {
      // A level excused for its missing replay was not played to a win, so it has no score to
      // print, only that its rules held.
      std::cout << "pass  " << (note.empty() ? PassLine(report) : "rules kept" + note) << "\n";
    } else {
      ++failedLevels;
      std::cout << "FAIL\n";
      for (const std::string& p : problems) std::cout << "    " << p << "\n";
    }
    std::cout.flush();
  });
  std::cout << levels.size() << " levels: " << levels.size() - failedLevels << " pass, " << failedLevels << " fail";
  if (failures) std::cout << "; " << failures << " content problems";
  std::cout << "\n";
  // A level counts once however many problems it has. With no levels and no content problems the
  // status is 0.
  return failures + failedLevels == 0 ? 0 : 1;
}

}  // namespace snake
