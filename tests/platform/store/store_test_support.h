// Shared pieces of the store tests: a temporary folder, whole-file reads and writes, and a run of
// the helper program in a child process.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/event_log.h"
#include "platform/core/log.h"
#include "platform/store/store.h"

namespace snake::store_test {

namespace fs = std::filesystem;

inline std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

inline void WriteFile(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

struct HelperResult {
  int status = -1;  // exit status, or 128 + signal
  std::string output;
};

// Runs the helper on `store` with the given operations (words without shell metacharacters).
inline HelperResult RunHelper(const fs::path& store, const std::vector<std::string>& ops) {
  std::string command = "exec " + std::string(STORE_TEST_HELPER) + " '" + store.string() + "'";
  for (const auto& op : ops) command += " '" + op + "'";
  command += " 2>&1";
  HelperResult result;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return result;
  char buf[256];
  while (size_t n = std::fread(buf, 1, sizeof buf, pipe)) result.output.append(buf, n);
  int status = pclose(pipe);
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return result;
}

class StoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "snake-store-test-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    path_ = folder_ / "settings.db";
    Log::Clear();
    Log::SetEchoErrors(false);
    EventLog::SetCapture(true);
    EventLog::ClearCaptured();
    EventLog::ForwardLog(true);
  }
  void TearDown() override {
    Store::Close();
    EventLog::ForwardLog(false);
    EventLog::SetCapture(false);
    EventLog::ClearCaptured();
    Log::SetEchoErrors(true);
    std::error_code ec;
    fs::remove_all(folder_, ec);
  }

  // The files of the folder other than the live store's own.
  std::vector<fs::path> KeptAside() const {
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(folder_))
      if (e.path().filename().string().find(".damaged-") != std::string::npos) files.push_back(e.path());
    std::sort(files.begin(), files.end());
    return files;
  }

  fs::path folder_;
  fs::path path_;
};

}  // namespace snake::store_test
