/*
 * Judges whether a settings store can be used, reads one without disturbing it, and moves a bad
 * one out of the way. Inspection starts with cheap checks on the raw files (presence, size,
 * header, log magic) and only then copies the store and lets SQLite examine the copy. Reading goes
 * through the same kind of copy, because opening a store for use can write to it. Findings travel
 * as strings, where an empty one means no objection, while failures to copy or rename are thrown
 * as StoreError.
 */
#include "platform/store/damaged_store.h"

#include <array>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>

#include "platform/store/settings_file.h"
#include "platform/store/sqlite_handles.h"
#include "platform/store/store.h"

namespace snake::store_detail {
namespace fs = std::filesystem;

namespace {

// SQLite finds the journals by appending these endings to the database name, so the three files
// must keep a common base name wherever they go.
constexpr std::array<const char*, 3> kFileSuffixes = {"", "-wal", "-shm"};

// Looks at the name itself without following a symbolic link, so a dangling link still counts as
// present.
bool Exists(const std::string& path) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(path, ec));
}

// A missing or shorter file gives a shorter string, possibly an empty one, so check the size
// before indexing into the result.
std::string ReadPrefix(const std::string& path, size_t bytes) {
  std::ifstream in(path, std::ios::binary);
  std::string prefix(bytes, '\0');
  in.read(prefix.data(), static_cast<std::streamsize>(bytes));
  prefix.resize(static_cast<size_t>(in.gcount()));
  return prefix;
}

// A write-ahead log starts with a big-endian magic number whose last bit names the checksum order.
bool LooksLikeWal(const std::string& walPath) {
  std::string magic = ReadPrefix(walPath, 4);
  return magic.size() == 4 && static_cast<unsigned char>(magic[0]) == 0x37 &&
         static_cast<unsigned char>(magic[1]) == 0x7f && static_cast<unsigned char>(magic[2]) == 0x06 &&
         (static_cast<unsigned char>(magic[3]) & 0xfe) == 0x82;
}

// The SQLite checks. Even a read-only connection creates journal files beside a WAL database, so
// they run on a copy.
std::string InspectDatabase(const std::string& path) {
  Connection db;
  if (sqlite3_open_v2(path.c_str(), db.Out(), SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
    return "it cannot be opened as a database (" + db.Error() + ")";
  sqlite3_db_config(db.Get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

  Statement check(db, "PRAGMA quick_check");
  if (!check.Ok()) return "it is not a database (" + db.Error() + ")";
  // A sound database answers with the single row "ok"; otherwise the first row describes a problem
  // and is quoted in the reason.
  int rc = check.Step();
  if (rc != SQLITE_ROW) return "it is not a database (" + db.Error() + ")";
  if (check.Text(0) != "ok") return "its pages are damaged (" + std::string(check.Text(0)) + ")";

  Statement columns(db, "PRAGMA table_info(settings)");
  if (!columns.Ok()) return "its schema cannot be read (" + db.Error() + ")";
  int count = 0;
  bool keyOk = false, valueOk = false;
  while ((rc = columns.Step()) == SQLITE_ROW) {
    ++count;
    std::string name(columns.Text(1));
    std::string type(columns.Text(2));
    // Column 5 is the place within the primary key, counted from 1, and 0 for a column outside it.
    // A key made of both columns would give value a 2 and be refused below.
    int pk = sqlite3_column_int(columns.Get(), 5);
    for (char& c : type) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (name == "key" && type == "TEXT" && pk == 1) keyOk = true;
    if (name == "value" && pk == 0) valueOk = true;
  }
  if (rc != SQLITE_DONE) return "its schema cannot be read (" + db.Error() + ")";
  if (count == 0) return "it has no settings table";
  if (count != 2 || !keyOk || !valueOk)
    return "its settings table is not settings(key TEXT PRIMARY KEY, value)";
  return "";
}

// The store file and its -wal, copied into a scratch folder of the system's temporary folder for
// the SQLite checks, so that the store's own folder is never touched by an inspection.
class InspectionCopy {
 public:
  explicit InspectionCopy(const std::string& path) {
    std::string pattern = (fs::temp_directory_path() / "snake-settings-check-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
      throw StoreError("cannot inspect the settings store " + path + ": " + std::strerror(errno));
    folder_ = pattern;
    copy_ = (fs::path(folder_) / "settings.db").string();
    std::error_code ec;
    fs::copy_file(path, copy_, ec);
    // Changes not yet folded into the database exist only in the log, so it comes along under the
    // name SQLite will look for. The -shm file stays behind, since SQLite rebuilds that index from
    // the log.
    if (!ec && Exists(path + "-wal")) fs::copy_file(path + "-wal", copy_ + "-wal", ec);
    if (ec) {
      // A destructor does not run for an object whose constructor throws, so the folder has to be
      // removed here.
      Remove();
      throw StoreError("cannot inspect the settings store " + path + ": " + ec.message());
    }
  }
  ~InspectionCopy() { Remove(); }
  InspectionCopy(const InspectionCopy&) = delete;
  InspectionCopy& operator=(const InspectionCopy&) = delete;
  const std::string& Path() const { return copy_; }

 private:
  void Remove() {
    std::error_code ec;
    fs::remove_all(folder_, ec);
  }
  std::string folder_;
  std::string copy_;
};

std::string Timestamp() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &local);
  return buf;
}

}  // namespace

std::string InspectStoreFile(const std::string& path) {
  std::error_code ec;
  const std::string wal = path + "-wal";
  if (!fs::exists(path, ec)) {
    if (Exists(wal) || Exists(path + "-shm")) return "its journal files are there without the database";
    return "";
  }
  if (fs::file_size(path, ec) == 0 || ec) return "the file is empty";
  // The header is 15 characters and a zero byte. The explicit length keeps that zero, which a
  // plain string conversion would drop.
  if (ReadPrefix(path, 16) != std::string("SQLite format 3\0", 16)) return "it is not an SQLite database";
  if (Exists(wal) && fs::file_size(wal, ec) > 0 && !LooksLikeWal(wal))
    return "its -wal file is not a write-ahead log";
  InspectionCopy copy(path);
  return InspectDatabase(copy.Path());
}

std::vector<StoreEntry> ReadStoreCopy(const std::string& path, std::vector<std::string>& problems) {
  InspectionCopy copy(path);
  std::vector<std::string> copyProblems;
  // Open needs write access and sets the journal mode, which is why it is given the copy. The
  // temporary SettingsFile lives until the end of this statement, so the connection is closed
  // before the copy is deleted.
  std::vector<StoreEntry> entries = SettingsFile::Open(copy.Path())->ReadAll(copyProblems);
  // The messages name the copy; the reader wants the store.
  for (auto& p : copyProblems) {
    if (auto at = p.find(copy.Path()); at != std::string::npos) p.replace(at, copy.Path().size(), path);
    problems.push_back(std::move(p));
  }
  return entries;
}

std::vector<std::string> KeepAside(const std::string& path) {
  fs::path p(path);
  std::string stem = (p.parent_path() / p.stem()).string();
  std::string ext = p.extension().string();
  std::string base = stem + ".damaged-" + Timestamp();

  // A second damaged store within the same second gets a counter rather than a clash.
  std::string chosen;
  for (int n = 1; chosen.empty(); ++n) {
    std::string candidate = n == 1 ? base : base + "-" + std::to_string(n);
    bool free = true;
    // One taken name among the three rules out the candidate, so the set always moves under one
    // stem. The first try has no counter, the next ends in "-2".
    for (const char* suffix : kFileSuffixes) free = free && !Exists(candidate + ext + suffix);
    if (free) chosen = candidate;
  }

  std::vector<std::string> moved;
  for (const char* suffix : kFileSuffixes) {
    std::string from = path + suffix;
    // Missing files are skipped, so journals left without their database can be moved as well.
    if (!Exists(from)) continue;
    std::string to = chosen + ext + suffix;
    if (std::rename(from.c_str(), to.c_str()) != 0)
      throw StoreError("cannot keep the damaged settings store " + from + " aside as " + to + ": " +
                       std::strerror(errno));
    moved.push_back(to);
  }
  return moved;
}

}  // namespace snake::store_detail
