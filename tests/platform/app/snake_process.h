// Running the built `snake` program from a test: its exit status and what it printed, with the
// file helpers the program tests share.
#pragma once

#include <stdlib.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace snake::process {

inline std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

inline void WriteFile(const std::filesystem::path& path, const std::string& text) {
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

inline std::string ShellQuoted(const std::string& arg) {
  std::string q = "'";
  for (char c : arg) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

struct Outcome {
  int status = -1;  // the exit status; -1 when the program did not exit (a signal)
  std::string out, err;
};

// Runs SNAKE_BINARY with `args` in `dir`, stdin closed; out.txt and err.txt are left there.
inline Outcome RunSnake(const std::filesystem::path& dir, const std::vector<std::string>& args) {
  std::string command = "cd " + ShellQuoted(dir.string()) + " && exec " + ShellQuoted(SNAKE_BINARY);
  for (const auto& a : args) command += " " + ShellQuoted(a);
  command += " >out.txt 2>err.txt </dev/null";
  int status = std::system(command.c_str());
  Outcome r;
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  r.out = ReadFile(dir / "out.txt");
  r.err = ReadFile(dir / "err.txt");
  return r;
}

}  // namespace snake::process
