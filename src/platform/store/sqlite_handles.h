// Owning handles for SQLite connections and statements, private to the store (the only place that
// includes the SQLite header).
#pragma once

#include <sqlite3.h>

#include <string>
#include <string_view>

namespace snake::store_detail {

class Connection {
 public:
  Connection() = default;
  explicit Connection(sqlite3* db) : db_(db) {}
  ~Connection() { Reset(); }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  Connection(Connection&& other) noexcept : db_(other.db_) { other.db_ = nullptr; }

  sqlite3* Get() const { return db_; }
  sqlite3** Out() { Reset(); return &db_; }
  void Reset() {
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
  }
  std::string Error() const { return db_ ? sqlite3_errmsg(db_) : "out of memory"; }
  // Runs statements that return no rows we need; false on failure (Error() tells why).
  bool Exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

 private:
  sqlite3* db_ = nullptr;
};

class Statement {
 public:
  Statement(const Connection& db, const char* sql) {
    if (sqlite3_prepare_v2(db.Get(), sql, -1, &stmt_, nullptr) != SQLITE_OK) stmt_ = nullptr;
  }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  bool Ok() const { return stmt_ != nullptr; }
  sqlite3_stmt* Get() const { return stmt_; }
  // SQLITE_ROW, SQLITE_DONE or an error code.
  int Step() { return sqlite3_step(stmt_); }
  void Reset() {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
  }
  std::string_view Text(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    return text ? std::string_view(text, static_cast<size_t>(sqlite3_column_bytes(stmt_, column)))
                : std::string_view();
  }

 private:
  sqlite3_stmt* stmt_ = nullptr;
};

}  // namespace snake::store_detail
