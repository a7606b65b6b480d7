// The SQLite file behind the store: one table settings(key TEXT PRIMARY KEY, value), WAL journal,
// synchronous=NORMAL (a commit survives the process dying; only a power cut can take the last one).
// Keys are always bound as statement parameters, never spliced into SQL.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/store/store.h"

namespace snake::store_detail {

class SettingsFile {
 public:
  // Makes a new, empty store at `path` whole or not at all: it is built beside under a temporary
  // name and renamed into place, so a process killed at any moment leaves either no store or a
  // complete one. Throws StoreError when the folder cannot take it.
  static void Create(const std::string& path);
  // Removes what creations killed half-way left beside `path`.
  static void RemoveUnfinishedCreations(const std::string& path);
  // Opens the store file at `path`, creating it when absent; the caller has inspected it already.
  // Throws StoreError when it cannot be opened for writing.
  static std::unique_ptr<SettingsFile> Open(const std::string& path);
  ~SettingsFile();

  // Every row, in key order. Rows whose value is not a 32-bit integer or a float are left out and
  // described in `problems`.
  std::vector<StoreEntry> ReadAll(std::vector<std::string>& problems) const;
  // Why the store would refuse the game's saves (a CHECK constraint, a trigger, a column that
  // turns numbers into text), found by writing an integer, a float and every stored value back in
  // a transaction that is rolled back; empty when it takes them.
  std::string RefusedWrites();
  // Writes all entries in one transaction; returns why it failed, empty on success.
  std::string Commit(const std::vector<StoreEntry>& writes);

 private:
  struct Impl;
  explicit SettingsFile(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace snake::store_detail
