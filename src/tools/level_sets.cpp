/*
 * Finds a level's template by set and number in the content folder's scene.json, and derives file
 * names from template names. ReadScene parses the scene, FindController searches it for the level
 * controller, and TemplatesOf copies out that controller's lists. PickLevels builds on
 * ReadLevelSets and FindLevelSet to narrow them to the levels asked for. Bad input found along the
 * way is reported as a ToolError.
 */
#include "tools/level_sets.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "flow/cohort.h"
#include "platform/app/content_folder.h"

namespace snake {
namespace {

using Json = nlohmann::json;

constexpr const char* kSceneFile = "scene.json";

// The sets players meet, with the cohort whose level controller picks each: "OldControl" plays
// the interior set, every other cohort the other one.
struct SetRule {
  // Serves both as the set's name for --set and as the key of the list in the controller's JSON.
  const char* name;
  const char* cohort;
};
// The order here is the order in which ReadLevelSets returns the sets, whatever the order in the
// scene.
constexpr SetRule kPlayedSets[] = {{"levelsInterior", cohort::kOldControl}, {"levelsInterNewObst", ""}};
// Wider than the played sets: "levels" is listed here but cannot be picked with --set.
constexpr const char* kAllLists[] = {"levelsInterior", "levelsInterNewObst", "levels"};

Json ReadScene(const std::string& contentDir) {
  std::ifstream in(std::filesystem::path(contentDir) / kSceneFile, std::ios::binary);
  if (!in) throw ToolError(contentDir + "/" + kSceneFile + ": /: cannot open it");
  std::stringstream text;
  text << in.rdbuf();
  // With exceptions off, bad JSON comes back as a discarded value, which is turned into a
  // ToolError below. Comments in the scene are accepted.
  Json doc = Json::parse(text.str(), nullptr, /*allow_exceptions=*/false, /*ignore_comments=*/true);
  if (doc.is_discarded()) throw ToolError(contentDir + "/" + kSceneFile + ": /: malformed JSON");
  return doc;
}

// The LevelController component anywhere in the scene's objects.
const Json* FindController(const Json& node) {
  // Depth first: an object's own components, then its children, then "objects"; the first match
  // wins. The result points into the node passed in and lives only as long as that document.
  if (node.is_object()) {
    if (node.contains("components") && node["components"].is_array())
      for (const Json& c : node["components"])
        if (c.is_object() && c.value("type", "") == "LevelController") return &c;
    if (node.contains("children"))
      if (const Json* found = FindController(node["children"])) return found;
    if (node.contains("objects"))
      if (const Json* found = FindController(node["objects"])) return found;
  } else if (node.is_array()) {
    for (const Json& child : node)
      if (const Json* found = FindController(child)) return found;
  }
  return nullptr;
}

// A missing list gives no names, and an entry without a text template is skipped. Position in the
// result sets the level number, so names from entries 1 and 3 around a skipped entry 2 become
// levels 1 and 2.
std::vector<std::string> TemplatesOf(const Json& controller, const std::string& list) {
  std::vector<std::string> names;
  if (!controller.contains(list) || !controller[list].is_array()) return names;
  for (const Json& entry : controller[list])
    if (entry.is_object() && entry.contains("template") && entry["template"].is_string())
      names.push_back(entry["template"].get<std::string>());
  return names;
}

// Returns a reference into the scene, so callers must hold the scene in a variable of their own
// while they use it.
const Json& Controller(const Json& scene) {
  const Json* controller = FindController(scene);
  if (!controller) throw ToolError(std::string(kSceneFile) + ": /objects: no LevelController component");
  return *controller;
}

}  // namespace

std::string ContentFolder(const std::string& given) {
  if (!given.empty()) return given;
  const std::vector<std::filesystem::path> candidates = ContentFolderCandidates(RunningExecutable());
  std::filesystem::path found = FindContentFolder(candidates);
  if (found.empty()) throw ToolError(NoContentFolderMessage(candidates));
  // Named as short as it can be from here: messages about its files are read and clicked on.
  std::error_code ec;
  // Links are resolved first, then the path is made relative to the working directory:
  // /work/game/content seen from /work/game becomes "content". If resolving fails, the folder is
  // returned as it was found.
  std::filesystem::path real = std::filesystem::canonical(found, ec);
  return (ec ? found : std::filesystem::proximate(real, ec)).string();
}

std::vector<LevelSet> ReadLevelSets(const std::string& contentDir) {
  Json scene = ReadScene(contentDir);
  const Json& controller = Controller(scene);
  std::vector<LevelSet> sets;
  for (const SetRule& rule : kPlayedSets) sets.push_back({rule.name, rule.cohort, TemplatesOf(controller, rule.name)});
  return sets;
}

// A template named in two lists appears twice.
std::vector<std::string> ListedLevelTemplates(const std::string& contentDir) {
  Json scene = ReadScene(contentDir);
  const Json& controller = Controller(scene);
  std::vector<std::string> all;
  for (const char* list : kAllLists)
    for (auto& name : TemplatesOf(controller, list)) all.push_back(name);
  return all;
}

// The result refers into `sets`, which must outlive it.
const LevelSet& FindLevelSet(const std::vector<LevelSet>& sets, const std::string& name) {
  std::string known;
  for (const LevelSet& s : sets) {
    if (s.name == name) return s;
    known += (known.empty() ? "" : ", ") + s.name;
  }
  throw ToolError("--set " + name + ": no such level set (the sets are " + known + ")");
}

std::vector<LevelPick> PickLevels(const std::string& contentDir, const std::string& set, int level) {
  std::vector<LevelSet> sets = ReadLevelSets(contentDir);
  // The braces copy the found set before the assignment replaces the vector that the reference
  // points into.
  if (!set.empty()) sets = {FindLevelSet(sets, set)};
  // A number alone could mean a level of either set. Past this check, a nonzero level implies that
  // sets.front() is the set asked for.
  if (level && set.empty()) throw ToolError("--level needs --set");
  // Level 0 stands for every level and passes. With 10 templates, 1 to 10 pass too, while -1 and
  // 11 throw.
  if (level < 0 || level > static_cast<int>(sets.front().templates.size()))
    throw ToolError("--level " + std::to_string(level) + ": " + sets.front().name + " holds levels 1 to " +
                    std::to_string(sets.front().templates.size()));
  std::vector<LevelPick> picks;
  for (const LevelSet& s : sets)
    for (size_t i = 0; i < s.templates.size(); ++i)
      if (!level || static_cast<int>(i) + 1 == level) picks.push_back({s.name, s.cohort, s.templates[i], static_cast<int>(i) + 1});
  return picks;
}

LevelPick PickLevel(const std::string& contentDir, const std::string& set, int level) {
  // Level 0 would select a whole set in PickLevels, so it is refused here. Any level that gets
  // through both checks matches exactly one pick, so front() has an element.
  if (set.empty() || level < 1) throw ToolError("--set NAME and --level N (from 1) are needed");
  return PickLevels(contentDir, set, level).front();
}

std::string ReplayFileOf(const std::string& templateName) {
  const std::string prefix = "levels/";
  // rfind from position 0 tests only the start of the name. "levels/a/01" gives
  // "replays/a/01.script", and a name without the prefix is kept whole.
  std::string rest = templateName.rfind(prefix, 0) == 0 ? templateName.substr(prefix.size()) : templateName;
  return "replays/" + rest + ".script";
}

std::string TemplateFileOf(const std::string& templateName) { return "templates/" + templateName + ".json"; }

// Pads only below 10; 12 and 100 keep their own digits.
std::string LevelNumber(int level) { return (level < 10 ? "0" : "") + std::to_string(level); }

}  // namespace snake
