// Recognising a damaged store file and keeping it aside. Progress is never silently overwritten:
// a file that is not a valid store is renamed, together with its -wal and -shm journal files
// (a fresh store beside an old journal would itself be corrupt), before a fresh store is made.
#pragma once

#include <string>
#include <vector>

#include "platform/store/store.h"

namespace snake::store_detail {

// Why the file at `path` (with its journal files) is not a valid store; empty when it is one or
// when there is nothing at `path` at all. Reads only: the files are left exactly as they are.
std::string InspectStoreFile(const std::string& path);

// Every entry of the store at `path` (a valid store, inspected already), read from a copy so that
// nothing beside the store changes; rows whose value the game cannot read go to `problems`.
std::vector<StoreEntry> ReadStoreCopy(const std::string& path, std::vector<std::string>& problems);

// Renames the store file and its -wal and -shm files, those that exist, to
// "<stem>.damaged-<YYYYMMDD-HHMMSS>[-n]<extension>[-wal|-shm]" in the same folder, and returns the
// new names. Throws StoreError when a file cannot be renamed.
std::vector<std::string> KeepAside(const std::string& path);

}  // namespace snake::store_detail
