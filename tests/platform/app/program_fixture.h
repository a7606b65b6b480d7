// Runs a program of ours in a temporary folder of its own, as a player at a shell would, and reads
// what it wrote: its exit status, stdout, stderr and the event log.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace snake::testing {

namespace fs = std::filesystem;
using Json = nlohmann::json;

inline std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

inline void WriteFile(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

inline std::string ShellQuoted(const std::string& arg) {
  std::string q = "'";
  for (char c : arg) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

struct Outcome {
  int status = -1;
  std::string out, err;
};

class ProgramFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "snake-program-test-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  // Runs `program` in the temporary folder, after the shell words in `prefix` (env settings, a timeout).
  Outcome Run(const std::string& program, const std::vector<std::string>& args, const std::string& prefix = "") {
    std::string command = "cd " + ShellQuoted(dir_.string()) + " && exec " + prefix + " " + ShellQuoted(program);
    for (const auto& a : args) command += " " + ShellQuoted(a);
    command += " >out.txt 2>err.txt";
    int status = std::system(command.c_str());
    Outcome r;
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = ReadFile(dir_ / "out.txt");
    r.err = ReadFile(dir_ / "err.txt");
    return r;
  }

  // The event log's entries of one kind.
  std::vector<Json> EventsNamed(const std::string& file, const std::string& name) {
    std::vector<Json> found;
    for (const Json& e : Events(file))
      if (e["event"] == name) found.push_back(e);
    return found;
  }
  std::vector<std::string> Messages(const std::string& file, const std::string& name) {
    std::vector<std::string> found;
    for (const Json& e : EventsNamed(file, name)) found.push_back(e["message"]);
    return found;
  }

  std::vector<Json> Events(const std::string& file) {
    std::vector<Json> events;
    std::istringstream lines(ReadFile(dir_ / file));
    std::string line;
    while (std::getline(lines, line)) events.push_back(Json::parse(line));
    return events;
  }

  fs::path dir_;
};

}  // namespace snake::testing
