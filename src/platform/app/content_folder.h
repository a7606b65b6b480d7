// Where the game finds its content when --content names none: the folder `content` beside the
// executable (a build tree, an unpacked archive), then the installed data folder
// `<prefix>/share/snake` of an executable installed as `<prefix>/bin/snake`. A folder counts when it
// holds the scene, scene.json.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace snake {

// The folders looked in, in order, for the executable at `executable`.
std::vector<std::filesystem::path> ContentFolderCandidates(const std::filesystem::path& executable);
// The first candidate that holds scene.json; empty when none does.
std::filesystem::path FindContentFolder(const std::vector<std::filesystem::path>& candidates);
// What to tell the player when none does: every folder looked in, and the way out.
std::string NoContentFolderMessage(const std::vector<std::filesystem::path>& candidates);
// The running program's own file, symbolic links resolved; empty when the system cannot tell.
std::filesystem::path RunningExecutable();

}  // namespace snake
