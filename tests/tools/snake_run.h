// Runs the built game in a folder of its own for the tools' tests, and copies content with a
// fixture's files laid over it.
#pragma once

#include <stdlib.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace snake::testing {

namespace fs = std::filesystem;

struct SnakeRun {
  int status = -1;
  std::string out, err;
};

inline std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

inline std::string Quoted(const std::string& arg) {
  std::string q = "'";
  for (char c : arg) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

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

// `environment`: VAR=value words put before the program.
inline SnakeRun RunSnakeIn(const fs::path& dir, const std::vector<std::string>& args, const std::string& environment = "") {
  std::string command = "cd " + Quoted(dir.string()) + " && exec env " + environment + " " + Quoted(SNAKE_BINARY);
  for (const auto& a : args) command += " " + Quoted(a);
  command += " >out.txt 2>err.txt";
  int status = std::system(command.c_str());
  SnakeRun r;
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  r.out = ReadText(dir / "out.txt");
  r.err = ReadText(dir / "err.txt");
  return r;
}

// content/ copied to `into`, with the files of tests/tools/fixtures/<fixture> laid over it.
inline void ContentWithFixture(const fs::path& into, const std::string& fixture) {
  const fs::path source = fs::path(SNAKE_SOURCE_DIR);
  fs::copy(source / "content", into, fs::copy_options::recursive);
  if (!fixture.empty())
    fs::copy(source / "tests/tools/fixtures" / fixture, into,
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

}  // namespace snake::testing
