/*
 * Walks outward from scene.json through the strings in the content's JSON files, marks the files
 * those strings can name, and reports the files on disk left unmarked. Files kept on purpose are
 * marked before the walk and the replays of listed templates after it, so neither group is
 * reported.
 */
#include "tools/content_usage.h"

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "tools/level_sets.h"

namespace snake {
namespace {

using Json = nlohmann::json;
namespace fs = std::filesystem;

constexpr const char* kKeptList = "unreferenced.txt";

// A missing or malformed file gives a discarded value instead of an exception, and Strings then
// finds no names in it. Comments in the JSON are accepted.
Json ReadJson(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return Json::parse(text.str(), nullptr, false, true);
}

void Strings(const Json& node, std::vector<std::string>& out) {
  if (node.is_string()) out.push_back(node.get<std::string>());
  else if (node.is_array() || node.is_object())
    for (const Json& child : node) Strings(child, out);
}

// The files a name in content may stand for, relative to the content folder.
std::vector<std::string> Candidates(const std::string& name) {
  // A name is tried in each form: "a/b" may mark templates/a/b.json, a/b, materials/a/b.json and
  // materials/a/b, whichever of them exist.
  return {"templates/" + name + ".json", name, "materials/" + name + ".json", "materials/" + name};
}

std::set<std::string> KeptOnPurpose(const fs::path& root) {
  std::set<std::string> kept = {kKeptList, "scene.json"};
  std::ifstream in(root / kKeptList);
  for (std::string line; std::getline(in, line);) {
    // Without a '#', find gives npos and the whole line is kept.
    std::string path = line.substr(0, line.find('#'));
    while (!path.empty() && std::isspace(static_cast<unsigned char>(path.back()))) path.pop_back();
    if (!path.empty()) kept.insert(path);
  }
  return kept;
}

}  // namespace

std::vector<std::string> UnusedContent(const std::string& contentDir) {
  const fs::path root(contentDir);
  std::set<std::string> used = KeptOnPurpose(root);
  std::vector<std::string> toRead = {"scene.json"};
  while (!toRead.empty()) {
    std::string file = toRead.back();
    toRead.pop_back();
    std::vector<std::string> names;
    Strings(ReadJson(root / file), names);
    for (const std::string& name : names) {
      if (name.empty() || name.find("..") != std::string::npos) continue;
      for (const std::string& candidate : Candidates(name)) {
        std::error_code ec;
        // A file already marked is not queued again, so names that form a circle end. It also
        // means a kept file is not read for further names.
        if (!fs::is_regular_file(root / candidate, ec) || used.count(candidate)) continue;
        used.insert(candidate);
        if (candidate.size() > 5 && candidate.compare(candidate.size() - 5, 5, ".json") == 0) toRead.push_back(candidate);
      }
    }
  }
  for (const std::string& templ : ListedLevelTemplates(contentDir)) used.insert(ReplayFileOf(templ));

  std::vector<std::string> unused;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(root, ec); it != fs::recursive_directory_iterator(); ++it) {
    if (!it->is_regular_file()) continue;
    std::string relative = fs::relative(it->path(), root).generic_string();
    if (used.count(relative)) continue;
    unused.push_back(contentDir + "/" + relative + ": /: nothing in the content uses this file (name it, or list it in " +
                     contentDir + "/" + kKeptList + " with the reason it is kept)");
  }
  // Directory iteration has no set order, so sorting keeps the report stable between runs.
  std::sort(unused.begin(), unused.end());
  return unused;
}

}  // namespace snake
