/*
 * Decides which cohort a run uses and keeps it in a small key=value text file. ResolveCohort is
 * the entry: without a choice it reads the kept name, with "random" it draws one and keeps it, and
 * otherwise it checks the given name and keeps it on request. Bad arguments throw, while trouble
 * with the file is logged and the run goes on.
 */
#include "platform/publisher/cohort_state.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/log.h"
#include "platform/publisher/cohort_registry.h"

namespace snake {
namespace {

constexpr size_t kMaxCohortLength = 64;
constexpr std::streamsize kMaxFileBytes = 64 * 1024;
constexpr const char* kCohortKey = "cohort";

// What makes a name unusable as a cohort, or "" when it is fine.
std::string CohortNameProblem(const std::string& name) {
  if (name.size() > kMaxCohortLength) return "cohort name longer than 64 characters";
  for (char c : name) {
    auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7f) return "cohort name contains a control character";
    if (c == '=') return "cohort name contains '='";
  }
  return "";
}

void ReportDamage(const std::string& path, int line, const std::string& problem) {
  Log::Error(path + ":" + std::to_string(line) + ": " + problem + "; using the default cohort \"\"");
}

}  // namespace

// "saves/game.dat" gives "saves/game_publisher.txt"; an empty path gives "settings_publisher.txt"
// in the working directory.
std::string PublisherStatePathFor(const std::string& storePath) {
  std::filesystem::path p(storePath);
  std::string stem = p.stem().string();
  if (stem.empty()) stem = "settings";
  return (p.parent_path() / (stem + "_publisher.txt")).string();
}

std::string ReadKeptCohort(const std::string& statePath) {
  // No file simply means nothing was kept yet, so this is not reported.
  if (statePath.empty() || !std::filesystem::exists(statePath)) return "";
  std::ifstream in(statePath, std::ios::binary);
  if (!in) {
    ReportDamage(statePath, 0, "cannot be read");
    return "";
  }
  // Asks for one byte more than allowed, so an oversized file shows itself without being read
  // whole.
  std::string content(static_cast<size_t>(kMaxFileBytes) + 1, '\0');
  in.read(content.data(), kMaxFileBytes + 1);
  content.resize(static_cast<size_t>(in.gcount()));
  if (content.size() > static_cast<size_t>(kMaxFileBytes)) {
    ReportDamage(statePath, 0, "larger than 64 KiB, not a publisher state file");
    return "";
  }
  std::istringstream lines(content);
  std::string line, cohort;
  for (int number = 1; std::getline(lines, line); ++number) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    size_t eq = line.find('=');
    if (eq == std::string::npos) {
      ReportDamage(statePath, number, "expected key=value");
      // Damage anywhere drops a cohort found on an earlier line too, so a file is never half
      // believed.
      return "";
    }
    std::string key = line.substr(0, eq), value = line.substr(eq + 1);
    if (key != kCohortKey) continue;  // a later version's keys are not damage
    if (std::string problem = CohortNameProblem(value); !problem.empty()) {
      ReportDamage(statePath, number, problem);
      return "";
    }
    // When the key is repeated, the last line wins.
    cohort = value;
  }
  return cohort;
}

bool KeepCohort(const std::string& statePath, const std::string& cohort) {
  if (statePath.empty()) return false;
  // Written beside the target and then renamed over it, so a failed write leaves the previous file
  // as it was.
  std::string aside = statePath + ".tmp";
  {
    std::ofstream out(aside, std::ios::binary | std::ios::trunc);
    out << "# publisher state: the player's experiment cohort, kept between runs\n"
        << kCohortKey << "=" << cohort << "\n";
    // Also catches a failed open or an earlier failed write, since the stream remembers its error.
    // The enclosing block closes the file before the rename, which Windows needs.
    if (!out.flush()) {
      Log::Error(aside + ": cannot be written; the cohort is not kept");
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(aside, statePath, ec);
  if (ec) {
    Log::Error(statePath + ": cannot be replaced (" + ec.message() + "); the cohort is not kept");
    // Reuses ec so that a failed removal does not throw; the message above has to be built first,
    // as this overwrites it.
    std::filesystem::remove(aside, ec);
    return false;
  }
  return true;
}

std::string ResolveCohort(const CohortChoice& choice, const std::string& statePath, RandomStream& random) {
  if (!choice.given) {
    if (choice.keep) throw PublisherError("--keep-cohort: needs --cohort NAME");
    return ReadKeptCohort(statePath);
  }
  if (choice.name == "random") {
    const auto& names = CohortRegistry::Names();
    if (names.empty()) throw PublisherError("--cohort random: this program knows no cohorts to draw from");
    std::string drawn = names[static_cast<size_t>(random.Int(0, static_cast<int>(names.size())))];
    // A draw is kept even without the keep option, so later runs stay in the same cohort. The
    // result is ignored: if saving fails, this run still uses the name.
    KeepCohort(statePath, drawn);
    return drawn;
  }
  // Only the form of the name is checked, so an unregistered one passes. An empty name passes too
  // and, when kept, reads back as the default.
  if (std::string problem = CohortNameProblem(choice.name); !problem.empty())
    throw PublisherError("--cohort: \"" + choice.name + "\": " + problem);
  if (choice.keep) KeepCohort(statePath, choice.name);
  return choice.name;
}

}  // namespace snake
