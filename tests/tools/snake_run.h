// For the tools' tests: the built game run like a player at a shell would (program_fixture.h), a
// temporary folder of its own for tests that are not fixtures, and content/ copied with a
// fixture's files laid over it.
#pragma once

#include <string>

#include "platform/app/program_fixture.h"

namespace snake::testing {

// The built game in the fixture's temporary folder.
class SnakeProgram : public ProgramFixture {
 protected:
  Outcome Snake(const std::vector<std::string>& args, const std::string& prefix = "") { return Run(SNAKE_BINARY, args, prefix); }
  const fs::path& Dir() const { return dir_; }
};

// A fresh temporary folder, removed with the object.
class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (fs::temp_directory_path() / "snake-tools-test-XXXXXX").string();
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~TempFolder() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  const fs::path& Path() const { return path_; }

 private:
  fs::path path_;
};

// content/ copied to `into`, with the files of tests/tools/fixtures/<fixture> laid over it.
inline void ContentWithFixture(const fs::path& into, const std::string& fixture) {
  const fs::path source = fs::path(SNAKE_SOURCE_DIR);
  fs::copy(source / "content", into, fs::copy_options::recursive);
  if (!fixture.empty())
    fs::copy(source / "tests/tools/fixtures" / fixture, into,
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

}  // namespace snake::testing
