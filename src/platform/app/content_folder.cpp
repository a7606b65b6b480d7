/*
 * Works out where the game content lies from the executable's own path: the candidates are tried
 * in order, and the same list words the error when none fits.
 */
#include "platform/app/content_folder.h"

#include <system_error>

namespace snake {
namespace fs = std::filesystem;

std::vector<fs::path> ContentFolderCandidates(const fs::path& executable) {
  const fs::path folder = executable.parent_path();
  // An executable at /opt/bin/snake gives /opt/bin/content, then /opt/share/snake.
  return {folder / "content", folder.parent_path() / "share" / "snake"};
}

fs::path FindContentFolder(const std::vector<fs::path>& candidates) {
  // With an error code, a folder that is missing or unreadable is passed over instead of throwing.
  std::error_code ec;
  for (const fs::path& folder : candidates)
    if (fs::is_regular_file(folder / "scene.json", ec)) return folder;
  return {};
}

std::string NoContentFolderMessage(const std::vector<fs::path>& candidates) {
  std::string looked;
  for (size_t i = 0; i < candidates.size(); ++i)
    looked += (i == 0 ? "" : i + 1 == candidates.size() ? " and " : ", ") + candidates[i].string();
  if (looked.empty()) looked = "no folder (the program cannot tell where it is installed)";
  return "no game content found: looked for scene.json in " + looked + "; name the content folder with --content DIR";
}

fs::path RunningExecutable() {
  std::error_code ec;
  fs::path self = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::path() : self;
}

}  // namespace snake
