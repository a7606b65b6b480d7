/*
 * Gives each instance its own folder with a real store in it, opened through the process-wide
 * Store.
 */
#include "platform/store/temporary_store.h"

#include <stdlib.h>

#include <filesystem>

#include "platform/store/store.h"

namespace snake {

TemporaryStore::TemporaryStore() {
  std::string pattern = (std::filesystem::temp_directory_path() / "snake-store-XXXXXX").string();
  // mkdtemp replaces the X's in place, so `pattern` then holds the real folder name.
  if (!mkdtemp(pattern.data())) throw StoreError("cannot create a temporary folder for a store");
  folder_ = pattern;
  path_ = folder_ + "/settings.db";
  Store::Open(path_);
}

TemporaryStore::~TemporaryStore() {
  // Leaves alone a store that was opened elsewhere in the meantime.
  if (Store::Path() == path_) Store::Close();
  std::error_code ec;
  std::filesystem::remove_all(folder_, ec);
}

void TemporaryStore::Reopen() {
  Store::Close();
  Store::Open(path_);
}

}  // namespace snake
