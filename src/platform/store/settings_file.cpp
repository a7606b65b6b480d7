#include "platform/store/settings_file.h"

#include <cmath>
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

bool ReadValue(Statement& rows, StoredValue& value, std::string& problem) {
  sqlite3_stmt* s = rows.Get();
  switch (sqlite3_column_type(s, 1)) {
    case SQLITE_INTEGER: {
      sqlite3_int64 v = sqlite3_column_int64(s, 1);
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

}  // namespace

SettingsFile::SettingsFile(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
SettingsFile::~SettingsFile() = default;

std::unique_ptr<SettingsFile> SettingsFile::Open(const std::string& path) {
  auto impl = std::make_unique<Impl>();
  impl->path = path;
  Connection& db = impl->db;
  auto fail = [&](const std::string& what) {
    return StoreError("cannot " + what + " the settings store " + path + ": " + db.Error());
  };
  if (sqlite3_open_v2(path.c_str(), db.Out(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
      SQLITE_OK)
    throw fail("open");
  // SQLite falls back to reading a file it may not write; the store must be able to save.
  if (sqlite3_db_readonly(db.Get(), "main") == 1)
    throw StoreError("the settings store " + path + " cannot be written: the file is read-only");
  sqlite3_extended_result_codes(db.Get(), 1);
  sqlite3_busy_timeout(db.Get(), kBusyTimeoutMs);
  {
    Statement mode(db, "PRAGMA journal_mode=WAL");
    if (!mode.Ok() || mode.Step() != SQLITE_ROW) throw fail("set up");
    if (mode.Text(0) != "wal") throw StoreError("the settings store " + path + " cannot use a WAL journal");
  }
  if (!db.Exec("PRAGMA synchronous=NORMAL")) throw fail("set up");
  if (!db.Exec("CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY, value)")) throw fail("create");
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
  if (rc != SQLITE_DONE)
    problems.push_back("settings store " + impl_->path + " cannot be read: " + impl_->db.Error());
  return entries;
}

std::string SettingsFile::Commit(const std::vector<StoreEntry>& writes) {
  Connection& db = impl_->db;
  if (!db.Exec("BEGIN IMMEDIATE")) return db.Error();
  Statement upsert(db,
                   "INSERT INTO settings(key, value) VALUES(?1, ?2) "
                   "ON CONFLICT(key) DO UPDATE SET value = excluded.value");
  std::string error;
  if (!upsert.Ok()) error = db.Error();
  for (size_t i = 0; error.empty() && i < writes.size(); ++i) {
    const StoreEntry& w = writes[i];
    sqlite3_bind_text(upsert.Get(), 1, w.key.data(), static_cast<int>(w.key.size()), SQLITE_TRANSIENT);
    if (const auto* v = std::get_if<int32_t>(&w.value))
      sqlite3_bind_int64(upsert.Get(), 2, *v);
    else
      sqlite3_bind_double(upsert.Get(), 2, static_cast<double>(std::get<float>(w.value)));
    if (upsert.Step() != SQLITE_DONE) error = db.Error();
    upsert.Reset();
  }
  if (error.empty() && !db.Exec("COMMIT")) error = db.Error();
  if (!error.empty()) db.Exec("ROLLBACK");
  return error;
}

}  // namespace snake::store_detail
