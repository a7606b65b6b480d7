// Damaged store files: each kind is kept aside byte for byte with its journal files, reported as
// an error, and the game goes on with a fresh store.
#include <sqlite3.h>

#include <functional>

#include "store_test_support.h"

namespace snake::store_test {
namespace {

// A store file as the game leaves it after a normal end (journal checkpointed and removed).
std::string ValidStoreBytes(const fs::path& scratch) {
  // The file is built in scratch rather than at the store's own path, so neither it nor its
  // journal files count as part of the damaged store.
  fs::path p = scratch / "valid.db";
  // With neither save nor die among the operations, the helper returns from main and its pending
  // writes are saved at that point.
  RunHelper(p, {"int", "Gold", "5", "float", "Skin1", "0.25", "int", "Level", "3"});
  return ReadFile(p);
}

// Writes a sound SQLite file whose tables are the only thing wrong with it. A failed ASSERT
// returns from this function alone: the test is marked as failed, but the caller carries on.
void MakeDatabase(const fs::path& path, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

// One row of the table below. make puts the damaged files at store and may build them in scratch,
// which the test deletes before it opens the store.
struct DamageCase {
  const char* name;
  std::function<void(const fs::path& store, const fs::path& scratch)> make;
  const char* reason;  // part of the logged error
};

const DamageCase kCases[] = {
    {"Garbage",
     [](const fs::path& p, const fs::path&) { WriteFile(p, std::string(3000, '\x5a') + "not a store"); },
     "not an SQLite database"},
    {"ZeroLength", [](const fs::path& p, const fs::path&) { WriteFile(p, ""); }, "the file is empty"},
    {"TruncatedToHalf",
     [](const fs::path& p, const fs::path& s) {
       std::string bytes = ValidStoreBytes(s);
       WriteFile(p, bytes.substr(0, bytes.size() / 2));
     },
     "damaged"},
    {"TruncatedInsideTheHeader",
     [](const fs::path& p, const fs::path& s) { WriteFile(p, ValidStoreBytes(s).substr(0, 60)); },
     "damaged"},
    {"OverwrittenPages",
     [](const fs::path& p, const fs::path& s) {
       std::string bytes = ValidStoreBytes(s);
       // The first 4096 bytes stay whole, SQLite's 100-byte header among them, so the file still
       // starts like a database. The rest gets the low byte of i * 7: 0 at 4096, 7 at 4097, 14 at
       // 4098, repeating every 256 bytes.
       for (size_t i = 4096; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7);
       WriteFile(p, bytes);
     },
     "damaged"},
    {"OtherTables",
     [](const fs::path& p, const fs::path&) {
       MakeDatabase(p, "CREATE TABLE progress(name TEXT, amount INTEGER); INSERT INTO progress VALUES('a', 1);");
     },
     "has no settings table"},
    {"SettingsWithoutPrimaryKey",
     [](const fs::path& p, const fs::path&) {
       // Both column names are right, so this case is caught only by a check that goes beyond
       // names.
       MakeDatabase(p, "CREATE TABLE settings(key, value); INSERT INTO settings VALUES('Gold', 4);");
     },
     "is not settings(key TEXT PRIMARY KEY, value)"},
    {"SettingsWithExtraColumn",
     [](const fs::path& p, const fs::path&) {
       MakeDatabase(p, "CREATE TABLE settings(key TEXT PRIMARY KEY, value, note TEXT);");
     },
     "is not settings(key TEXT PRIMARY KEY, value)"},
    {"GarbageWithLeftoverWal",
     [](const fs::path& p, const fs::path&) {
       WriteFile(p, "garbage in the main file");
       WriteFile(p.string() + "-wal", std::string("\x37\x7f\x06\x82", 4) + std::string(200, '\x11'));
       // The count constructor gives a run of zero bytes, which a plain literal would cut at the
       // first one. All three suffixes exist here, so three files must be kept aside.
       WriteFile(p.string() + "-shm", std::string(32768, '\0'));
     },
     "not an SQLite database"},
    {"EmptyFileWithARealWal",
     [](const fs::path& p, const fs::path&) {
       // A real journal left by a process that died after saving, beside a main file wiped out.
       RunHelper(p, {"int", "Gold", "5", "save", "die"});
       // Without a journal on disk this case would only repeat ZeroLength. A failure here leaves
       // the lambda, not the test.
       ASSERT_TRUE(fs::exists(p.string() + "-wal"));
       WriteFile(p, "");
     },
     "the file is empty"},
    {"TruncatedWithARealWal",
     [](const fs::path& p, const fs::path&) {
       // Most pages live in the main file; the journal holds only the last save.
       RunHelper(p, {"int", "Gold", "5", "int", "Level", "2", "float", "Skin1", "0.5"});
       RunHelper(p, {"int", "Level", "3", "save", "die"});
       ASSERT_TRUE(fs::exists(p.string() + "-wal"));
       // Fifty bytes is less than SQLite's 100-byte header, so the main file is unreadable as a
       // database although its journal is genuine.
       WriteFile(p, ReadFile(p).substr(0, 50));
     },
     "damaged"},
    {"ValidFileWithAGarbageWal",
     [](const fs::path& p, const fs::path& s) {
       WriteFile(p, ValidStoreBytes(s));
       WriteFile(p.string() + "-wal", "this is not a write-ahead log");
     },
     "-wal file is not a write-ahead log"},
    {"JournalWithoutItsDatabase",
     [](const fs::path& p, const fs::path&) {
       RunHelper(p, {"int", "Gold", "5", "save", "die"});
       // With the main file gone, the test's snapshot has no entry for the empty suffix and
       // expects only journal files aside.
       fs::remove(p);
     },
     "journal files are there without the database"},
};

// googletest finds this overload through the argument's namespace, so it must stay beside
// DamageCase; without it a failing parameter would be printed as raw bytes.
void PrintTo(const DamageCase& c, std::ostream* out) { *out << c.name; }

class DamagedStoreTest : public StoreTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedStoreTest, IsKeptAsideReportedAndReplacedByAFreshStore) {
  const DamageCase& c = GetParam();
  fs::path scratch = folder_ / "scratch";
  fs::create_directory(scratch);
  c.make(path_, scratch);
  fs::remove_all(scratch);

  // Every file of the damaged store, as it is before the game starts.
  std::vector<std::pair<std::string, std::string>> before;  // suffix, bytes
  for (const char* suffix : {"", "-wal", "-shm"})
    if (fs::exists(path_.string() + suffix)) before.emplace_back(suffix, ReadFile(path_.string() + suffix));
  // A case that produced no file would otherwise pass the comparison loop without checking
  // anything.
  ASSERT_FALSE(before.empty());

  Store::Open(path_.string());

  std::vector<fs::path> aside = KeptAside();
  ASSERT_EQ(aside.size(), before.size());
  for (const auto& [suffix, bytes] : before) {
    auto it = std::find_if(aside.begin(), aside.end(), [&](const fs::path& f) {
      std::string name = f.filename().string();
      std::string expectedEnd = std::string(".db") + suffix;
      // The size test comes first because the subtraction would wrap round for a shorter name.
      // Comparing endings keeps the files apart: a name ending in .db-wal does not end in .db.
      return name.size() >= expectedEnd.size() &&
             name.compare(name.size() - expectedEnd.size(), expectedEnd.size(), expectedEnd) == 0;
    });
    ASSERT_NE(it, aside.end()) << "no kept-aside copy of settings.db" << suffix;
    EXPECT_EQ(ReadFile(*it), bytes) << it->string() << " is not byte for byte the damaged file";
    // rfind with position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(it->filename().string().rfind("settings.damaged-", 0), 0u) << *it;
  }

  // This check is fatal because the next line's message reads the last log entry, which needs a
  // log that is not empty.
  ASSERT_TRUE(Log::Contains("is damaged", LogLevel::Error));
  EXPECT_TRUE(Log::Contains(c.reason, LogLevel::Error)) << Log::Entries().back().text;
  EXPECT_TRUE(Log::Contains(aside.front().string(), LogLevel::Error));
  const RecordedEvent* error = EventLog::Last("error");
  ASSERT_NE(error, nullptr);
  EXPECT_NE(std::get<std::string>(*error->Field("message")).find("kept aside"), std::string::npos);

  // The fresh store is empty and works across a restart.
  EXPECT_TRUE(Store::Entries().empty());
  Store::SetInt("Gold", 11);
  Store::Save();
  Store::Close();
  // The first opening logged "is damaged"; clearing it makes the check below speak for the second
  // opening alone.
  Log::Clear();
  Store::Open(path_.string());
  EXPECT_EQ(Store::GetInt("Gold"), 11);
  EXPECT_FALSE(Log::Contains("is damaged", LogLevel::Error));
  EXPECT_EQ(KeptAside().size(), before.size());
}

// The case name becomes the end of the test name, so each must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(EveryKind, DamagedStoreTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<DamageCase>& param) { return std::string(param.param.name); });

TEST_F(StoreTest, SecondDamageInTheSameSecondGetsItsOwnName) {
  WriteFile(path_, "first damage");
  Store::Open(path_.string());
  Store::Close();
  WriteFile(path_, "second damage");
  // Journal files left by the fresh store would be kept aside too and upset the count of two.
  // Removing a file that is not there is no error.
  fs::remove(path_.string() + "-wal");
  fs::remove(path_.string() + "-shm");
  Store::Open(path_.string());
  std::vector<fs::path> aside = KeptAside();
  // Had the second file taken the first one's name, only one would be left.
  ASSERT_EQ(aside.size(), 2u);
  std::vector<std::string> contents = {ReadFile(aside[0]), ReadFile(aside[1])};
  // KeptAside sorts by path, which need not follow the order of the damage, so the contents are
  // sorted before comparing.
  std::sort(contents.begin(), contents.end());
  EXPECT_EQ(contents, (std::vector<std::string>{"first damage", "second damage"}));
}

TEST_F(StoreTest, StoreLeftByAProcessThatDiedAfterSavingIsNotDamage) {
  RunHelper(path_, {"int", "Gold", "5", "save", "die"});
  ASSERT_TRUE(fs::exists(path_.string() + "-wal"));
  Store::Open(path_.string());
  EXPECT_EQ(Store::GetInt("Gold"), 5);
  EXPECT_TRUE(KeptAside().empty());
  EXPECT_FALSE(Log::Contains("damaged", LogLevel::Error));
}

}  // namespace
}  // namespace snake::store_test
