// What in a content folder nothing uses: every file under it that is not reached from the scene
// through the names its JSON holds (templates, materials, sprites, sounds, shaders) and is not a
// level's replay nor listed as kept on purpose in `unreferenced.txt` (one path a line, relative to
// the content folder, then `#` and why). Each finding reads "file: /: problem".
#pragma once

#include <string>
#include <vector>

namespace snake {

std::vector<std::string> UnusedContent(const std::string& contentDir);

}  // namespace snake
