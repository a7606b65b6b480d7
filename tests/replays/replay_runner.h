// Plays a recorded script through the built game, headless, in a fresh folder with a store of its
// own, and hands back the event log and the dumps asked for.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace snake::testing {

using Json = nlohmann::json;

struct Replay {
  std::string script;  // file under tests/replays/
  std::vector<std::pair<std::string, int>> storeInts;  // progress written before the run
  std::string cohort;
  std::vector<int> dumpFrames;
};

struct ReplayResult {
  int status = -1;
  std::string stderrText;
  std::vector<Json> events;
  std::map<int, Json> dumps;  // frame -> scene dump
  std::map<std::string, std::string> store;  // the store after the run: key -> value as `snake store list` prints it

  // Events of that name, in order.
  std::vector<Json> Events(const std::string& name) const;
  // The object at `path` in the dump of `frame`; null when absent.
  Json Object(int frame, const std::string& path) const;
  // Its world position.
  std::vector<float> Position(int frame, const std::string& path) const;
};

ReplayResult RunReplay(const Replay& replay);

// The level number that plays a template ("levels/levelsInterNewObst/05"): its place in its set's
// list in content/scene.json, counting from 1; 0 when no list holds it.
int LevelNumberOf(const std::string& levelTemplate);
// Progress at the level that plays `levelTemplate`, with a start length of `segments`.
std::vector<std::pair<std::string, int>> AtLevelOf(const std::string& levelTemplate, int segments = 6);

}  // namespace snake::testing
