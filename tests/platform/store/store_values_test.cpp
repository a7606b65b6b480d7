// What the store holds: kinds survive a restart, the kind follows the last write, keys are text
// whatever they contain, and values the game cannot read are reported rather than guessed at.
#include <sqlite3.h>

#include "store_test_support.h"

namespace snake::store_test {
namespace {

using ValuesTest = StoreTest;

// typeof(value) and the key of every row, straight from the file.
std::vector<std::pair<std::string, std::string>> RawRows(const fs::path& path) {
  // Reads the table through SQLite itself, so the tests see the column types on disk rather than
  // what Store makes of them. The second item joins both types, as in "text integer".
  std::vector<std::pair<std::string, std::string>> rows;
  sqlite3* db = nullptr;
  // Read-only mode does not create a missing file. If opening or preparing fails, s stays null,
  // the loop is skipped and the caller gets no rows.
  sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* s = nullptr;
  sqlite3_prepare_v2(db, "SELECT key, typeof(key) || ' ' || typeof(value) FROM settings ORDER BY key", -1, &s,
                     nullptr);
  // SQLite's text pointers last only until the next step, so each row is copied into strings here.
  while (s && sqlite3_step(s) == SQLITE_ROW)
    rows.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)),
                      reinterpret_cast<const char*>(sqlite3_column_text(s, 1)));
  sqlite3_finalize(s);
  sqlite3_close(db);
  return rows;
}

TEST_F(ValuesTest, AbsentKeysReadAsZero) {
  Store::Open(path_.string());
  EXPECT_EQ(Store::GetInt("Level"), 0);
  EXPECT_EQ(Store::GetFloat("Skin3"), 0.0f);
  // GetInt returns 0 for a missing key as well as for a stored 0; HasKey tells the two apart.
  EXPECT_FALSE(Store::HasKey("Sound"));
}

TEST_F(ValuesTest, KindsSurviveARestart) {
  Store::Open(path_.string());
  Store::SetInt("Gold", 42);
  // The lowest 32-bit integer is written as a subtraction because 2147483648 does not fit an int
  // before the minus is applied.
  Store::SetInt("Negative", -2147483647 - 1);
  Store::SetFloat("Skin1", 0.25f);
  Store::SetFloat("Skin0", 1.0f);
  Store::SetFloat("Tiny", 1e-7f);
  // Closing without Save must still write everything, and it has to come before RawRows looks at
  // the file.
  Store::Close();

  EXPECT_EQ(RawRows(path_), (std::vector<std::pair<std::string, std::string>>{
                                {"Gold", "text integer"},
                                {"Negative", "text integer"},
                                {"Skin0", "text real"},
                                {"Skin1", "text real"},
                                {"Tiny", "text real"}}));

  Store::Open(path_.string());
  // Comparing with a StoredValue checks kind and value together, which GetInt alone would not do.
  EXPECT_EQ(Store::Get("Gold"), StoredValue(int32_t{42}));
  EXPECT_EQ(Store::GetInt("Negative"), -2147483647 - 1);
  EXPECT_EQ(Store::Get("Skin1"), StoredValue(0.25f));
  EXPECT_EQ(Store::Get("Skin0"), StoredValue(1.0f)) << "1.0 stays a float, not the integer 1";
  EXPECT_EQ(Store::GetFloat("Tiny"), 1e-7f);
}

TEST_F(ValuesTest, KindFollowsTheLastWrite) {
  Store::Open(path_.string());
  Store::SetFloat("Mixed", 0.5f);
  Store::SetInt("Mixed", 3);
  EXPECT_EQ(Store::GetInt("Mixed"), 3);
  EXPECT_EQ(Store::GetFloat("Mixed"), 0.0f) << "a read of the other kind sees the default";
  EXPECT_TRUE(Store::HasKey("Mixed"));
  Store::Close();
  // One key written twice must leave one row with the later kind; at() throws if there is no row.
  EXPECT_EQ(RawRows(path_).at(0).second, "text integer");

  Store::Open(path_.string());
  EXPECT_EQ(Store::Get("Mixed"), StoredValue(int32_t{3}));
  Store::SetFloat("Mixed", 0.75f);
  Store::Close();
  Store::Open(path_.string());
  EXPECT_EQ(Store::Get("Mixed"), StoredValue(0.75f));
}

TEST_F(ValuesTest, KeysAreTextWhateverTheyContain) {
  const std::vector<std::string> keys = {
      "it's",
      "say \"hi\"",
      "'); DROP TABLE settings; --",
      "Gold' OR '1'='1",
      "key with spaces",
      "",
      "金币",
      std::string("nul\0inside", 10),
  };
  Store::Open(path_.string());
  // Values run from 100 to 107, all different and none 0, so neither a mixed-up key nor a missing
  // one can pass.
  for (size_t i = 0; i < keys.size(); ++i) Store::SetInt(keys[i], static_cast<int>(i) + 100);
  Store::Save();
  Store::Close();

  // RawRows builds keys from C strings, so the last one reads as "nul" here. That does no harm, as
  // only the row count and the types are checked.
  auto rows = RawRows(path_);
  ASSERT_EQ(rows.size(), keys.size()) << "the table is intact and holds one row per key";
  for (const auto& [key, kinds] : rows) EXPECT_EQ(kinds, "text integer") << key;

  Store::Open(path_.string());
  for (size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(Store::GetInt(keys[i]), static_cast<int>(i) + 100) << keys[i];
  // No key is plain "Gold"; finding it would mean the key with the quotes had been taken apart as
  // SQL.
  EXPECT_FALSE(Store::HasKey("Gold"));
}

TEST_F(ValuesTest, RowsTheGameCannotReadAreReportedAndReadAsAbsent) {
  Store::Open(path_.string());
  Store::SetInt("Gold", 7);
  Store::Close();
  sqlite3* db = nullptr;
  sqlite3_open(path_.c_str(), &db);
  // These rows go in through SQLite because Store's setters take only ints and floats. 10000000000
  // is beyond the 32-bit maximum of 2147483647.
  sqlite3_exec(db,
               "INSERT INTO settings VALUES('Name', 'text'), ('Huge', 10000000000), ('Nothing', NULL);",
               nullptr, nullptr, nullptr);
  sqlite3_close(db);

  Store::Open(path_.string());
  EXPECT_EQ(Store::GetInt("Gold"), 7);
  EXPECT_FALSE(Store::HasKey("Name"));
  EXPECT_FALSE(Store::HasKey("Huge"));
  EXPECT_TRUE(Log::Contains("key \"Name\" holds text", LogLevel::Error));
  EXPECT_TRUE(Log::Contains("key \"Huge\" holds 10000000000, outside the 32-bit integer range", LogLevel::Error));
  EXPECT_TRUE(Log::Contains("key \"Nothing\" holds NULL", LogLevel::Error));
  EXPECT_TRUE(KeptAside().empty()) << "a bad row is not a damaged file";
}

TEST_F(ValuesTest, ReadsSeeWritesAtOnceAndSaveClearsThePending) {
  Store::Open(path_.string());
  Store::SetInt("Gold", 1);
  EXPECT_EQ(Store::GetInt("Gold"), 1);
  // One changed key counts as one pending write, and it is readable before it is saved.
  EXPECT_EQ(Store::PendingWrites(), 1);
  Store::Save();
  EXPECT_EQ(Store::PendingWrites(), 0);
}

TEST_F(ValuesTest, DefaultLocationFollowsXdgDataHome) {
  const char* oldXdg = std::getenv("XDG_DATA_HOME");
  // The value is copied because the pointer from getenv may not survive the setenv calls below.
  std::string saved = oldXdg ? oldXdg : "";
  setenv("XDG_DATA_HOME", "/data/home", 1);
  EXPECT_EQ(Store::DefaultPath(), "/data/home/snake/settings.db");
  // The XDG rules accept only absolute paths, so a relative value must give the same result as an
  // unset one: the folder under HOME.
  setenv("XDG_DATA_HOME", "relative/ignored", 1);
  std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
  if (!home.empty()) {
    EXPECT_EQ(Store::DefaultPath(), home + "/.local/share/snake/settings.db");
  }
  unsetenv("XDG_DATA_HOME");
  if (!home.empty()) {
    EXPECT_EQ(Store::DefaultPath(), home + "/.local/share/snake/settings.db");
  }
  // The environment is shared by the whole test process, so the old value is put back. If there
  // was none, the unsetenv above has already restored that state.
  if (oldXdg) setenv("XDG_DATA_HOME", saved.c_str(), 1);
}

}  // namespace
}  // namespace snake::store_test
