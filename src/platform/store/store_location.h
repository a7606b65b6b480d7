// Where the store lives and whether its folder can take it.
#pragma once

#include <string>

namespace snake::store_detail {

// $XDG_DATA_HOME/snake/settings.db (when set to an absolute path), else
// $HOME/.local/share/snake/settings.db.
std::string DefaultStorePath();

// Creates the folder of `path` when missing and proves that a file can be created in it; throws
// StoreError naming the folder and the reason otherwise, and when `path` is a folder itself.
void EnsureWritableFolder(const std::string& path);

}  // namespace snake::store_detail
