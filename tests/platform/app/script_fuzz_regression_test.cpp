// Inputs the script fuzzer found (tests/fixtures/fuzz/script): each parses or is refused with a
// ScriptError naming its lines, and nothing else.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/app/script.h"

namespace snake {
namespace {

namespace fs = std::filesystem;

const fs::path kFound = fs::path(SNAKE_SOURCE_DIR) / "tests/fixtures/fuzz/script";

TEST(ScriptFuzzRegression, EveryFoundInputParsesOrNamesItsBadLines) {
  std::vector<fs::path> inputs;
  for (const auto& e : fs::directory_iterator(kFound)) inputs.push_back(e.path());
  std::sort(inputs.begin(), inputs.end());
  ASSERT_FALSE(inputs.empty());
  for (const auto& input : inputs) {
    SCOPED_TRACE(input.filename().string());
    try {
      LoadScript(input.string());
    } catch (const ScriptError& e) {
      EXPECT_EQ(std::string(e.what()).rfind(input.string() + ":", 0), 0u) << e.what();
    }
  }
}

}  // namespace
}  // namespace snake
