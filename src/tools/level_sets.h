// The level sets of a content folder, as its scene's level controller lists them, and where each
// level's winning replay lives.
//
// Replays live with the content they win: a level template `levels/<set>/<name>` is won by the
// script `replays/<set>/<name>.script` under the same content folder, played headless from a new
// game's progress at that level (start length 6) with seed 1, in the cohort that plays the set.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace snake {

class ToolError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct LevelSet {
  std::string name;    // the level controller's list: "levelsInterior", "levelsInterNewObst"
  std::string cohort;  // a cohort that plays it
  std::vector<std::string> templates;  // template names in list order; level N is entry N - 1
};

// The content folder a tool works on: `given`, or where the game finds its own (content_folder.h)
// when it is empty. Throws ToolError saying where it looked when there is none.
std::string ContentFolder(const std::string& given);

// The sets that players play, in the scene's order. Throws ToolError ("file: place: problem")
// when the scene cannot be read or has no level controller.
std::vector<LevelSet> ReadLevelSets(const std::string& contentDir);
// Every template any of the controller's level lists names (the horizontal snake's `levels` too).
std::vector<std::string> ListedLevelTemplates(const std::string& contentDir);

// The set of that name, or throws ToolError naming the sets there are.
const LevelSet& FindLevelSet(const std::vector<LevelSet>& sets, const std::string& name);

// One level a tool is asked for.
struct LevelPick {
  std::string set;
  std::string cohort;
  std::string templ;  // "levels/<set>/<name>"
  int level = 0;      // from 1
};

// Every level of every set (`set` empty), of one set (`level` 0), or one level of it. Throws
// ToolError for a set or level that is not there, or a level without its set.
std::vector<LevelPick> PickLevels(const std::string& contentDir, const std::string& set, int level);
// Exactly one level.
LevelPick PickLevel(const std::string& contentDir, const std::string& set, int level);

// "replays/<set>/<name>.script" for "levels/<set>/<name>", relative to the content folder.
std::string ReplayFileOf(const std::string& templateName);
// "templates/<name>.json"
std::string TemplateFileOf(const std::string& templateName);

// Two digits, as level files are numbered: 7 -> "07".
std::string LevelNumber(int level);

}  // namespace snake
