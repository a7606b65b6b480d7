/*
 * Each replay is a set of child processes of the game binary sharing one temporary folder:
 * progress is stored first, then the script is played, then the store is listed. The processes
 * pass everything through files there, which are parsed into a ReplayResult before the folder is
 * deleted, so the result's lookups work on memory alone. Level numbers come separately, from the
 * lists in content/scene.json, and feed the progress that a replay starts with.
 */
#include "replay_runner.h"

#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace snake::testing {
namespace {

namespace fs = std::filesystem;

// Single quotes keep the shell from expanding anything inside; a quote in the text closes the
// string, adds an escaped quote and reopens it, so it's becomes 'it'\''s'.
std::string Quoted(const std::string& s) {
  std::string out = "'";
  for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

std::string ReadFile(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The cd lets callers pass bare names such as s.db. Each call overwrites stderr.txt, and a command
// that did not exit normally gives -1.
int Run(const fs::path& dir, const std::vector<std::string>& args, std::string* err = nullptr,
        std::string* out = nullptr) {
  std::string command = "cd " + Quoted(dir.string()) + " && " + Quoted(SNAKE_BINARY);
  for (const auto& a : args) command += " " + Quoted(a);
  command += " 2> stderr.txt";
  if (out) command += " > stdout.txt";
  int status = std::system(command.c_str());
  if (err) *err = ReadFile(dir / "stderr.txt");
  if (out) {
    *out = ReadFile(dir / "stdout.txt");
    while (!out->empty() && std::isspace(static_cast<unsigned char>(out->back()))) out->pop_back();
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

std::vector<Json> ReplayResult::Events(const std::string& name) const {
  std::vector<Json> out;
  for (const Json& e : events)
    if (e.value("event", "") == name) out.push_back(e);
  return out;
}

// A frame that was not dumped gives null just as an unknown path does.
Json ReplayResult::Object(int frame, const std::string& path) const {
  auto it = dumps.find(frame);
  if (it == dumps.end()) return nullptr;
  for (const Json& o : it->second["objects"])
    if (o["path"] == path) return o;
  return nullptr;
}

// An absent object gives an empty vector, so check the size before indexing.
std::vector<float> ReplayResult::Position(int frame, const std::string& path) const {
  Json o = Object(frame, path);
  if (o.is_null()) return {};
  return o["position"].get<std::vector<float>>();
}

ReplayResult RunReplay(const Replay& replay) {
  // The process id keeps test processes running at once apart; a second run of the same script in
  // one process reuses the name, hence the clearing first.
  fs::path dir = fs::temp_directory_path() / ("replay_" + std::to_string(::getpid()) + "_" +
                                              fs::path(replay.script).stem().string());
  fs::remove_all(dir);
  fs::create_directories(dir);
  ReplayResult result;
  // If a store write fails, the script is not played and status stays -1.
  for (const auto& [key, value] : replay.storeInts)
    if (Run(dir, {"store", "set", key, "int", std::to_string(value), "--store", "s.db"}) != 0) return result;
  std::vector<std::string> args = {"--headless", "--content", std::string(SNAKE_SOURCE_DIR) + "/content",
                                   "--script", std::string(SNAKE_SOURCE_DIR) + "/tests/replays/" + replay.script,
                                   "--store", "s.db", "--events", "events.jsonl", "--seed", "1"};
  if (!replay.cohort.empty()) args.insert(args.end(), {"--cohort", replay.cohort});
  for (int f : replay.dumpFrames) args.insert(args.end(), {"--dump", std::to_string(f) + ":dump" + std::to_string(f) + ".json"});
  result.status = Run(dir, args, &result.stderrText);
  std::ifstream events(dir / "events.jsonl");
  for (std::string line; std::getline(events, line);)
    if (!line.empty()) result.events.push_back(Json::parse(line));
  for (int f : replay.dumpFrames) {
    // A dump that was not written leaves its frame out of the map.
    std::ifstream in(dir / ("dump" + std::to_string(f) + ".json"));
    if (in) result.dumps[f] = Json::parse(in);
  }
  std::string listing;
  if (Run(dir, {"store", "list", "--store", "s.db"}, nullptr, &listing) == 0) {
    std::istringstream lines(listing);
    for (std::string key, kind, value; lines >> key >> kind >> value;) result.store[key] = value;
  }
  fs::remove_all(dir);
  return result;
}

int LevelNumberOf(const std::string& levelTemplate) {
  std::ifstream in(std::string(SNAKE_SOURCE_DIR) + "/content/scene.json");
  Json scene = Json::parse(in, nullptr, /*allow_exceptions=*/false, /*ignore_comments=*/true);
  // For "levels/levelsInterior/09" the set is "levels/levelsInterior" and the field
  // "levelsInterior".
  const std::string set = levelTemplate.substr(0, levelTemplate.rfind('/'));
  const std::string field = set.substr(set.rfind('/') + 1);
  for (const Json& o : scene.value("objects", Json::array()))
    for (const Json& c : o.value("components", Json::array())) {
      if (c.value("type", "") != "LevelController" || !c.contains(field)) continue;
      const Json& list = c[field];
      for (size_t i = 0; i < list.size(); ++i)
        if (list[i].value("template", "") == levelTemplate) return static_cast<int>(i) + 1;
    }
  return 0;
}

// An unlisted template puts level 0 into the progress without an error.
std::vector<std::pair<std::string, int>> AtLevelOf(const std::string& levelTemplate, int segments) {
  const int level = LevelNumberOf(levelTemplate);
  return {{"Level", level}, {"curLevel", level}, {"StartSegments", segments}};
}

}  // namespace snake::testing
