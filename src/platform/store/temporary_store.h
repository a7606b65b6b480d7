// A store in a fresh temporary folder, for tests: the store has no stand-in, so tests of code that
// reads or writes progress open a real file here. The folder is removed when this goes away.
#pragma once

#include <string>

namespace snake {

class TemporaryStore {
 public:
  // Creates the folder and opens the store in it (file "settings.db").
  TemporaryStore();
  // Closes the store (saving) and removes the folder with everything in it.
  ~TemporaryStore();
  TemporaryStore(const TemporaryStore&) = delete;
  TemporaryStore& operator=(const TemporaryStore&) = delete;

  const std::string& Folder() const { return folder_; }
  const std::string& Path() const { return path_; }
  // Closes and opens the store again, as a restart of the game would.
  void Reopen();

 private:
  std::string folder_;
  std::string path_;
};

}  // namespace snake
