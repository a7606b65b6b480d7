/*
 * Keeps settings as key and value rows in an SQLite database and reports refusals in words. Create
 * builds a complete new store under a temporary name and renames it into place, so the real path
 * never shows a half-made one; RemoveUnfinishedCreations clears what an interrupted build left.
 * Open connects to an existing file and throws unless it can be written, after which ReadAll,
 * Commit and RefusedWrites share that one connection. Both writing methods go through WriteAll
 * inside a transaction they open and end themselves.
 */
#include "platform/store/settings_file.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>

#include "platform/store/sqlite_handles.h"

namespace snake::store_detail {

struct SettingsFile::Impl {
  Connection db;
  std::string path;
};

namespace {

// How long a save waits for another process (`snake store set` beside a running game).
constexpr int kBusyTimeoutMs = 2000;

std::string Quoted(std::string_view key) { return "\"" + std::string(key) + "\""; }

// Expects the statement to stand on a row with the value in column 1. On false only the problem
// text is set, worded to follow the key's name in a message.
bool ReadValue(Statement& rows, StoredValue& value, std::string& problem) {
  sqlite3_stmt* s = rows.Get();
  switch (sqlite3_column_type(s, 1)) {
    case SQLITE_INTEGER: {
      sqlite3_int64 v = sqlite3_column_int64(s, 1);
      // SQLite integers have 64 bits: 2147483647 passes, while 2147483648 is reported instead of
      // being cut down.
      if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) {
        problem = "holds " + std::to_string(v) + ", outside the 32-bit integer range";
        return false;
      }
      value = static_cast<int32_t>(v);
      return true;
    }
    case SQLITE_FLOAT: {
      double v = sqlite3_column_double(s, 1);
      if (!std::isfinite(static_cast<float>(v))) {
        problem = "holds a real number outside the float range";
        return false;
      }
      value = static_cast<float>(v);
      return true;
    }
    case SQLITE_TEXT: problem = "holds text, not an integer or a float"; return false;
    case SQLITE_BLOB: problem = "holds a blob, not an integer or a float"; return false;
    default: problem = "holds NULL, not an integer or a float"; return false;
  }
}

constexpr const char* kSchema = "CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY, value)";
// Never a key of the game: the trial write at open uses it and rolls it back.
constexpr const char* kTrialKey = "\x01store write check";
// Create and RemoveUnfinishedCreations both build names from this, so leftovers are found only
// while the two agree.
constexpr const char* kCreatingSuffix = ".creating-";

// SQLITE_TRANSIENT makes SQLite take its own copy of the key. Widening a float to a double is
// exact, so narrowing it again in ReadValue gives back the same number.
void Bind(Statement& upsert, const StoreEntry& w) {
  sqlite3_bind_text(upsert.Get(), 1, w.key.data(), static_cast<int>(w.key.size()), SQLITE_TRANSIENT);
  if (const auto* v = std::get_if<int32_t>(&w.value))
    sqlite3_bind_int64(upsert.Get(), 2, *v);
  else
    sqlite3_bind_double(upsert.Get(), 2, static_cast<double>(std::get<float>(w.value)));
}

const char* kUpsert =
    "INSERT INTO settings(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value";

// Writes the entries inside the open transaction; returns why it failed, empty on success.
std::string WriteAll(Connection& db, const std::vector<StoreEntry>& writes) {
  Statement upsert(db, kUpsert);
  if (!upsert.Ok()) return db.Error();
  for (const StoreEntry& w : writes) {
    Bind(upsert, w);
    if (upsert.Step() != SQLITE_DONE) return db.Error();
    // A statement that has run must be reset before new values can be bound to it.
    upsert.Reset();
  }
  return "";
}

// How SQLite now holds the trial key: "integer", "real", "text"...
std::string StoredKind(Connection& db) {
  Statement kind(db, "SELECT typeof(value) FROM settings WHERE key = ?1");
  if (!kind.Ok()) return db.Error();
  sqlite3_bind_text(kind.Get(), 1, kTrialKey, -1, SQLITE_STATIC);
  return kind.Step() == SQLITE_ROW ? std::string(kind.Text(0)) : "nothing";
}

// Best effort: a path that cannot be opened is passed over without an error. The flags let the
// same function serve files and folders.
void Sync(const std::string& path, int flags) {
  int fd = open(path.c_str(), flags | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

// The -journal ending covers a build that stopped before the switch to WAL. Unlinking a name that
// does not exist does nothing.
void RemoveWithJournals(const std::string& path) {
  for (const char* suffix : {"", "-wal", "-shm", "-journal"}) unlink((path + suffix).c_str());
}

}  // namespace

void SettingsFile::Create(const std::string& path) {
  namespace fs = std::filesystem;
  fs::path folder = fs::path(path).parent_path();
  if (folder.empty()) folder = ".";
  // The temporary file sits in the target's own folder because a rename is atomic only within one
  // file system.
  std::string building = path + kCreatingSuffix + "XXXXXX";
  int fd = mkstemp(building.data());
  if (fd < 0)
    throw StoreError("the folder " + folder.string() + " of the settings store cannot be written: " +
                     std::strerror(errno));
  // Only the reserved name is needed; SQLite treats the empty file as a new database.
  close(fd);
  std::string error;
  {
    Connection db;
    if (sqlite3_open_v2(building.c_str(), db.Out(), SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK ||
        !db.Exec("PRAGMA journal_mode=WAL") || !db.Exec(kSchema))
      error = db.Error();
  }  // closing checkpoints the journal into the file and removes it
  if (error.empty()) {
    // The contents must reach the disk before the rename, or a power cut could leave the final
    // name on an incomplete file.
    Sync(building, O_RDONLY);
    if (std::rename(building.c_str(), path.c_str()) != 0) error = std::strerror(errno);
  }
  if (!error.empty()) {
    RemoveWithJournals(building);
    throw StoreError("cannot create the settings store " + path + ": " + error);
  }
  // The rename is an entry in the folder, so the folder needs its own sync to make the new name
  // durable.
  Sync(folder.string(), O_RDONLY | O_DIRECTORY);
}

// Matches on the name alone, so for "settings.db" everything starting with "settings.db.creating-"
// goes, journals included. It must not run while a Create for the same path is under way.
void SettingsFile::RemoveUnfinishedCreations(const std::string& path) {
  namespace fs = std::filesystem;
  fs::path p(path);
  fs::path folder = p.parent_path().empty() ? fs::path(".") : p.parent_path();
  const std::string prefix = p.filename().string() + kCreatingSuffix;
  std::error_code ec;
  // Names are collected first so that the folder does not change while it is being walked.
  std::vector<fs::path> leftovers;
  for (const auto& entry : fs::directory_iterator(folder, ec))
    if (entry.path().filename().string().rfind(prefix, 0) == 0) leftovers.push_back(entry.path());
  for (const auto& leftover : leftovers) fs::remove(leftover, ec);
}

// Rehearses real saves in a transaction that is always rolled back, and returns the first
// objection or an empty string. This catches a table that accepts a write but changes its type: a
// REAL column would hand the integer back as "real", a TEXT column would turn both trials into
// "text".
std::string SettingsFile::RefusedWrites() {
  Connection& db = impl_->db;
  if (!db.Exec("BEGIN IMMEDIATE")) return db.Error();
  std::vector<std::string> ignored;
  // Rows that ReadValue refuses are left out of the rehearsal, and their messages are dropped
  // here.
  std::vector<StoreEntry> rows = ReadAll(ignored);
  std::string problem;
  for (StoredValue trial : {StoredValue(int32_t{2147483647}), StoredValue(0.25f)}) {
    if (!problem.empty()) break;
    problem = WriteAll(db, {{kTrialKey, trial}});
    const char* expected = std::holds_alternative<int32_t>(trial) ? "integer" : "real";
    if (problem.empty() && StoredKind(db) != expected)
      problem = std::string("a ") + (std::holds_alternative<int32_t>(trial) ? "whole number" : "float") +
                " is kept as " + StoredKind(db);
  }
  // Every value the store holds, written back as the game would write it.
  if (problem.empty()) problem = WriteAll(db, rows);
  db.Exec("ROLLBACK");
  return problem;
}

SettingsFile::SettingsFile(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
SettingsFile::~SettingsFile() = default;

std::unique_ptr<SettingsFile> SettingsFile::Open(const std::string& path) {
  auto impl = std::make_unique<Impl>();
  impl->path = path;
  Connection& db = impl->db;
  auto fail = [&](const std::string& what) {
    return StoreError("cannot " + what + " the settings store " + path + ": " + db.Error());
  };
  // Without SQLITE_OPEN_CREATE a missing file is an error here; making one is left to Create.
  if (sqlite3_open_v2(path.c_str(), db.Out(), SQLITE_OPEN_READWRITE, nullptr) !=
      SQLITE_OK)
    throw fail("open");
  // SQLite falls back to reading a file it may not write; the store must be able to save.
  if (sqlite3_db_readonly(db.Get(), "main") == 1)
    throw StoreError("the settings store " + path + " cannot be written: the file is read-only");
  sqlite3_extended_result_codes(db.Get(), 1);
  // Set before the first statement that may need a lock, so that setting up waits for another
  // process too.
  sqlite3_busy_timeout(db.Get(), kBusyTimeoutMs);
  {
    Statement mode(db, "PRAGMA journal_mode=WAL");
    if (!mode.Ok() || mode.Step() != SQLITE_ROW) throw fail("set up");
    if (mode.Text(0) != "wal") throw StoreError("the settings store " + path + " cannot use a WAL journal");
  }
  // In WAL mode this syncs at checkpoints instead of at each commit: a power cut may lose the
  // latest saves but does not corrupt the database.
  if (!db.Exec("PRAGMA synchronous=NORMAL")) throw fail("set up");
  if (!db.Exec(kSchema)) throw fail("create");
  // A read-only file (or a lock held elsewhere for good) is found now rather than at the first save.
  if (!db.Exec("BEGIN IMMEDIATE")) throw fail("write to");
  db.Exec("ROLLBACK");
  return std::unique_ptr<SettingsFile>(new SettingsFile(std::move(impl)));
}

std::vector<StoreEntry> SettingsFile::ReadAll(std::vector<std::string>& problems) const {
  std::vector<StoreEntry> entries;
  Statement rows(impl_->db, "SELECT key, value FROM settings ORDER BY key");
  if (!rows.Ok()) {
    problems.push_back("settings store " + impl_->path + " cannot be read: " + impl_->db.Error());
    return entries;
  }
  int rc;
  while ((rc = rows.Step()) == SQLITE_ROW) {
    StoreEntry entry{std::string(rows.Text(0)), 0};
    std::string problem;
    if (ReadValue(rows, entry.value, problem))
      entries.push_back(std::move(entry));
    else
      problems.push_back("settings store " + impl_->path + ": key " + Quoted(entry.key) + " " + problem +
                         "; it reads as absent");
  }
  // The loop also ends on an error, in which case the rows read so far are still returned along
  // with the problem.
  if (rc != SQLITE_DONE)
    problems.push_back("settings store " + impl_->path + " cannot be read: " + impl_->db.Error());
  return entries;
}

// All entries are stored or none, and an empty string means success. BEGIN IMMEDIATE takes the
// write lock at once, so waiting for another process happens before anything is written.
std::string SettingsFile::Commit(const std::vector<StoreEntry>& writes) {
  Connection& db = impl_->db;
  if (!db.Exec("BEGIN IMMEDIATE")) return db.Error();
  std::string error = WriteAll(db, writes);
  if (error.empty() && !db.Exec("COMMIT")) error = db.Error();
  // A failed write or COMMIT can leave the transaction open, and the next BEGIN would then be
  // refused.
  if (!error.empty()) db.Exec("ROLLBACK");
  return error;
}

}  // namespace snake::store_detail
