// The settings store: the game's progress, a set of named 32-bit integers and floats that outlives
// the process. Reads see every earlier write at once; writes become durable only at Save(), which
// commits all pending writes in one transaction, and at a normal end of the program (Close(), or
// the return from main / exit()). A process that dies in between loses the unsaved writes and
// nothing else.
//
// Each key holds one value of one kind, and the kind follows the last write: SetInt over a key that
// holds a float replaces it with an integer (and the other way round). A read of the other kind
// sees the key as holding nothing of that kind and returns the absent default (0 or 0.0), while
// HasKey stays true. The game uses every key with one kind only, so this only shows when the file
// was edited by hand (`snake store set`).
//
// On disk it is an SQLite file with one table, settings(key TEXT PRIMARY KEY, value), each value an
// SQLite INTEGER or REAL. A file that is not such a store (garbage, truncated, empty, another
// schema) is kept aside under a timestamped name together with its -wal and -shm files, an error
// is logged, and a fresh store is used. A folder that cannot be written, a path that is not a
// regular file and a store that refuses writes are each a StoreError at Open.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace snake {

class StoreError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One stored value: an integer or a float.
using StoredValue = std::variant<int32_t, float>;

struct StoreEntry {
  std::string key;
  StoredValue value;
};

// What an inspection read: every entry in key order, and the rows it could not read.
struct StoreSnapshot {
  std::vector<StoreEntry> entries;
  std::vector<std::string> problems;
};

class Store {
 public:
  // Opens the store at `path`, creating it (and its folder) when absent; a new store appears whole
  // or not at all. A damaged file is kept aside and replaced by a fresh store. Throws StoreError
  // when the folder cannot be written, when the path or a journal file is not a regular file (a
  // FIFO or device node is never moved), and when the store would refuse the game's saves. An open
  // store is closed (and saved) first.
  static void Open(const std::string& path);
  // Saves pending writes and closes; false when they could not be saved (the error is logged).
  // Also runs at a normal program end.
  static bool Close();
  // Reads the store at `path` without changing anything there, whatever it holds: the open store,
  // if any, is left alone. Throws StoreError when there is no store, when the path is not a
  // regular file, and when the file is damaged (which Open would keep aside).
  static StoreSnapshot Peek(const std::string& path);
  static bool IsOpen();
  static const std::string& Path();
  // $XDG_DATA_HOME/snake/settings.db, or ~/.local/share/snake/settings.db without XDG_DATA_HOME.
  static std::string DefaultPath();

  // --- the game's operations; without an open store they act on memory only
  static int GetInt(std::string_view key);
  static float GetFloat(std::string_view key);
  static bool HasKey(std::string_view key);
  static void SetInt(std::string_view key, int value);
  static void SetFloat(std::string_view key, float value);
  // Commits every pending write in one transaction and logs a "store_save" event. A failure is
  // logged as an error and the writes stay pending for the next save.
  static void Save();

  // --- inspection (the `snake store` command, tests)
  static std::optional<StoredValue> Get(std::string_view key);
  // Every key in key order, pending writes included.
  static std::vector<StoreEntry> Entries();
  static int PendingWrites();
};

}  // namespace snake
