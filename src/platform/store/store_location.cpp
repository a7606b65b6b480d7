/*
 * Works out the default store path and vets a path before the store uses it. CheckStorePath first
 * looks at what already exists there and only then creates the folder, so a refused path gets no
 * new folder.
 */
#include "platform/store/store_location.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "platform/store/store.h"

namespace snake::store_detail {
namespace fs = std::filesystem;

std::string DefaultStorePath() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  fs::path base;
  // A relative or empty value is ignored and the home folder is used instead.
  if (xdg && *xdg == '/') {
    base = xdg;
  } else {
    const char* home = std::getenv("HOME");
    // Without HOME the user's passwd entry gives the folder, and /tmp is the last resort.
    if (!home || !*home) {
      const passwd* pw = getpwuid(getuid());
      home = pw ? pw->pw_dir : "/tmp";
    }
    base = fs::path(home) / ".local" / "share";
  }
  return (base / "snake" / "settings.db").string();
}

namespace {

const char* NodeKind(fs::file_type type) {
  switch (type) {
    case fs::file_type::fifo: return "a FIFO";
    case fs::file_type::character: return "a character device";
    case fs::file_type::block: return "a block device";
    case fs::file_type::socket: return "a socket";
    case fs::file_type::directory: return "a folder";
    default: return "not a file";
  }
}

}  // namespace

void CheckStorePath(const std::string& path) {
  std::error_code ec;
  if (fs::is_directory(path, ec)) throw StoreError("the settings store " + path + " is a folder, not a file");
  // The store and its journal files, followed through symbolic links: only regular files are
  // ever read, kept aside or replaced.
  for (const char* suffix : {"", "-wal", "-shm"}) {
    const std::string file = path + suffix;
    fs::file_status status = fs::status(file, ec);
    // A missing file is fine: a new store has none of the three yet.
    if (ec || status.type() == fs::file_type::not_found || status.type() == fs::file_type::regular) continue;
    throw StoreError("the settings store " + file + " is not a regular file (it is " + NodeKind(status.type()) +
                     "); it is left as it is");
  }
  fs::path folder = fs::path(path).parent_path();
  // A bare name such as "settings.db" has an empty parent, which means the current folder.
  if (folder.empty()) folder = ".";
  fs::create_directories(folder, ec);
  if (ec)
    throw StoreError("cannot create the folder " + folder.string() + " for the settings store: " +
                     ec.message());
}

}  // namespace snake::store_detail
