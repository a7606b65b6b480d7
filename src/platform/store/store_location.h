// Where the store lives and whether its folder can take it.
#pragma once

#include <string>

namespace snake::store_detail {

// $XDG_DATA_HOME/snake/settings.db (when set to an absolute path), else
// $HOME/.local/share/snake/settings.db.
std::string DefaultStorePath();

// Refuses a store path that is a folder, or whose file or journal files are anything but regular
// files (a FIFO, a device node, a socket): such a node is never read, moved or replaced. Creates the
// folder of `path` when missing. Throws StoreError naming the path and the reason.
void CheckStorePath(const std::string& path);

}  // namespace snake::store_detail
