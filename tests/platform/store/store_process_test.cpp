// Durability across processes: what a later run finds after a save, after a normal end and after
// the process was killed with writes pending.
#include <sys/types.h>

#include <cstdlib>

#include "store_test_support.h"

namespace snake::store_test {
namespace {

using ProcessTest = StoreTest;

// Ending with die means this reader never reaches a normal end, where pending writes are saved.
// The output keeps its newline and includes stderr, so an error from the helper shows up in the
// comparison.
std::string GetInNewProcess(const fs::path& store, const std::string& key) {
  HelperResult r = RunHelper(store, {"get", key, "die"});
  return r.output;
}

TEST_F(ProcessTest, UnsavedWriteIsLostWhenTheProcessDies) {
  HelperResult r = RunHelper(path_, {"int", "Gold", "5", "save", "int", "Gold", "7", "get", "Gold", "die"});
  // RunHelper starts the helper with exec, so the signal ends the very process pclose waits for
  // and is reported as 128 plus its number.
  EXPECT_EQ(r.status, 128 + SIGKILL);
  EXPECT_EQ(r.output, "int 7\n") << "reads see the write at once";
  EXPECT_EQ(GetInNewProcess(path_, "Gold"), "int 5\n");
}

// The store itself opens well in the second process; only the key is missing, which is why the
// helper prints absent instead of failing.
TEST_F(ProcessTest, NeverSavedKeyIsAbsentAfterTheProcessDies) {
  RunHelper(path_, {"int", "Level", "3", "die"});
  EXPECT_EQ(GetInNewProcess(path_, "Level"), "absent\n");
}

TEST_F(ProcessTest, SavedWriteIsKeptWhenTheProcessDies) {
  HelperResult r = RunHelper(path_, {"int", "Gold", "5", "float", "Skin1", "0.25", "save", "die"});
  EXPECT_EQ(r.status, 128 + SIGKILL);
  EXPECT_EQ(GetInNewProcess(path_, "Gold"), "int 5\n");
  EXPECT_EQ(GetInNewProcess(path_, "Skin1"), "float 0.25\n");
}

TEST_F(ProcessTest, NormalEndSavesPendingWrites) {
  HelperResult r = RunHelper(path_, {"int", "Gold", "9", "float", "Skin2", "0.5"});
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(GetInNewProcess(path_, "Gold"), "int 9\n");
  EXPECT_EQ(GetInNewProcess(path_, "Skin2"), "float 0.5\n");
}

TEST_F(ProcessTest, SaveCommitsAllPendingWritesTogether) {
  RunHelper(path_, {"int", "Level", "4", "int", "curLevel", "4", "int", "Gold", "120", "save", "die"});
  Store::Open(path_.string());
  EXPECT_EQ(Store::GetInt("Level"), 4);
  EXPECT_EQ(Store::GetInt("curLevel"), 4);
  EXPECT_EQ(Store::GetInt("Gold"), 120);
  // Values read back from the file are not writes, so a store that has just been opened has
  // nothing pending.
  EXPECT_EQ(Store::PendingWrites(), 0);
}

TEST_F(ProcessTest, SaveLogsAStoreSaveEvent) {
  Store::Open(path_.string());
  Store::SetInt("Gold", 1);
  Store::SetInt("Level", 2);
  Store::Save();
  const RecordedEvent* e = EventLog::Last("store_save");
  ASSERT_NE(e, nullptr);
  ASSERT_NE(e->Field("keys"), nullptr);
  // Two different keys were set before the save, so the event counts 2. The field must hold an
  // int64_t, as std::get throws for another type.
  EXPECT_EQ(std::get<int64_t>(*e->Field("keys")), 2);
}

// A first run killed while its store is being made: at the next start there is no store or a
// whole one, never an empty file or a database without its table taken for damage, and nothing
// of the half-made store is left beside it.
TEST_F(ProcessTest, AStoreKilledWhileItIsCreatedIsAbsentOrWhole) {
  // A fixed seed repeats the same delays on one C library, though where each kill lands in the
  // child's work still varies.
  std::srand(21);
  for (int round = 0; round < 60; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    // Each round must start with no store, or the child would open the last round's file instead
    // of creating one.
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(path_.string() + suffix);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      // The path is given twice because the second is the child's argv[0]. The closing null needs
      // its cast, since a variadic call does not convert it to a pointer.
      execl(STORE_TEST_HELPER, STORE_TEST_HELPER, path_.c_str(), "int", "Gold", "5", "save", static_cast<char*>(nullptr));
      // Reached only if execl fails. _exit skips the exit handlers and stream flushing that belong
      // to the test process.
      _exit(127);
    }
    // The delay runs from 0 to 7999 microseconds, so kills can fall at different stages of the
    // store's creation.
    usleep(static_cast<useconds_t>(std::rand() % 8000));
    kill(pid, SIGKILL);
    int status = 0;
    // The child must be gone before this process opens the same file. Until it is waited for its
    // pid is not reused, so the kill is harmless even if it had already ended. Either way of
    // ending is accepted, so status goes unchecked.
    waitpid(pid, &status, 0);
    Log::Clear();
    Store::Open(path_.string());
    EXPECT_FALSE(Log::Contains("damaged", LogLevel::Error)) << Log::Entries().back().text;
    Store::Close();
    ASSERT_TRUE(KeptAside().empty());
    for (const auto& e : fs::directory_iterator(folder_)) {
      std::string name = e.path().filename().string();
      EXPECT_TRUE(name == "settings.db" || name == "settings.db-wal" || name == "settings.db-shm") << "left behind: " << name;
    }
  }
}

TEST_F(ProcessTest, FolderIsCreatedWhenMissing) {
  fs::path nested = folder_ / "a" / "b" / "settings.db";
  HelperResult r = RunHelper(nested, {"int", "Gold", "3"});
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(GetInNewProcess(nested, "Gold"), "int 3\n");
}

TEST_F(ProcessTest, UnwritableFolderIsAClearErrorAtStart) {
  // A plain file as a parent folder stops root as well, so unlike the permission tests this one
  // needs no skip.
  WriteFile(folder_ / "plain-file", "x");
  HelperResult r = RunHelper(folder_ / "plain-file" / "settings.db", {});
  EXPECT_EQ(r.status, 3);
  EXPECT_NE(r.output.find("cannot create the folder"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("plain-file"), std::string::npos) << r.output;
}

TEST_F(ProcessTest, ReadOnlyFolderIsAClearErrorAtStart) {
  if (geteuid() == 0) GTEST_SKIP() << "permission bits do not bind root";
  fs::create_directory(folder_ / "locked");
  fs::permissions(folder_ / "locked", fs::perms::owner_read | fs::perms::owner_exec);
  HelperResult r = RunHelper(folder_ / "locked" / "settings.db", {});
  // Permissions are restored before any check, so that TearDown can clear the folder whatever the
  // outcome.
  fs::permissions(folder_ / "locked", fs::perms::owner_all);
  EXPECT_EQ(r.status, 3);
  EXPECT_NE(r.output.find("cannot be written"), std::string::npos) << r.output;
}

TEST_F(ProcessTest, ReadOnlyStoreFileIsAClearErrorAtStart) {
  if (geteuid() == 0) GTEST_SKIP() << "permission bits do not bind root";
  RunHelper(path_, {"int", "Gold", "1"});
  // Only the file is locked while its folder stays writable, so the error has to name the file as
  // the cause.
  fs::permissions(path_, fs::perms::owner_read);
  HelperResult r = RunHelper(path_, {"int", "Gold", "2"});
  fs::permissions(path_, fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(r.status, 3);
  EXPECT_NE(r.output.find("cannot be written: the file is read-only"), std::string::npos) << r.output;
}

TEST_F(ProcessTest, PathThatIsAFolderIsAClearError) {
  // EXPECT_THROW checks just the type. The inner handler checks the message and rethrows, so the
  // outer macro still sees the StoreError.
  EXPECT_THROW(
      {
        try {
          Store::Open(folder_.string());
        } catch (const StoreError& e) {
          EXPECT_NE(std::string(e.what()).find("is a folder"), std::string::npos) << e.what();
          throw;
        }
      },
      StoreError);
}

}  // namespace
}  // namespace snake::store_test
