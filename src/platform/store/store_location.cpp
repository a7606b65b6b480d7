#include "platform/store/store_location.h"

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/store/store.h"

namespace snake::store_detail {
namespace fs = std::filesystem;

std::string DefaultStorePath() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  fs::path base;
  if (xdg && *xdg == '/') {
    base = xdg;
  } else {
    const char* home = std::getenv("HOME");
    if (!home || !*home) {
      const passwd* pw = getpwuid(getuid());
      home = pw ? pw->pw_dir : "/tmp";
    }
    base = fs::path(home) / ".local" / "share";
  }
  return (base / "snake" / "settings.db").string();
}

void EnsureWritableFolder(const std::string& path) {
  std::error_code ec;
  if (fs::is_directory(path, ec))
    throw StoreError("the settings store " + path + " is a folder, not a file");
  fs::path folder = fs::path(path).parent_path();
  if (folder.empty()) folder = ".";
  fs::create_directories(folder, ec);
  if (ec)
    throw StoreError("cannot create the folder " + folder.string() + " for the settings store: " +
                     ec.message());
  // Permission bits say little (root, read-only mounts, ACLs); creating a file says it all.
  std::string probe = (folder / ".settings-write-check-XXXXXX").string();
  int fd = mkstemp(probe.data());
  if (fd < 0)
    throw StoreError("the folder " + folder.string() + " of the settings store cannot be written: " +
                     std::strerror(errno));
  close(fd);
  unlink(probe.c_str());
}

}  // namespace snake::store_detail
