// Inputs the content fuzzer found (tests/fixtures/fuzz/content), each loaded the way the fuzzer
// loads it, as a scene and as a template spawned beside the shipped templates: it builds, or stops
// with a ContentError that names the file; no other exception escapes.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "support/game_world.h"

namespace snake::testing {
namespace {

namespace fs = std::filesystem;

const fs::path kShipped = fs::path(SNAKE_SOURCE_DIR) / "content";
const fs::path kFound = fs::path(SNAKE_SOURCE_DIR) / "tests/fixtures/fuzz/content";

// Sorted because directory iteration order is unspecified; this keeps the order of the generated
// tests stable between runs and machines.
std::vector<std::string> FoundInputs() {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(kFound)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

class ContentFuzzRegression : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    InstallGameWorld();
    Log::SetEchoErrors(false);
    // mkdtemp overwrites the six X's in place, so this must be a mutable string; after the call it
    // holds the path of the new directory.
    std::string pattern = (fs::temp_directory_path() / "snake-fuzz-regression-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    fs::create_directories(root_ / "templates" / "fuzz");
    // Links everything except the two entries the test adds to: scene.json is left free for the
    // input's copy, and templates is a real directory, so files created under it do not land in
    // the source tree.
    for (const auto& e : fs::directory_iterator(kShipped))
      if (e.path().filename() != "templates" && e.path().filename() != "scene.json")
        fs::create_directory_symlink(e.path(), root_ / e.path().filename());
    for (const auto& e : fs::directory_iterator(kShipped / "templates"))
      fs::create_directory_symlink(e.path(), root_ / "templates" / e.path().filename());
    Content::SetRoot(root_.string());
  }
  void TearDown() override {
    Content::SetRoot("content");
    Log::SetEchoErrors(true);
    Log::Clear();
    std::error_code ec;
    // Removes the symlinks themselves without following them, so the shipped content stays. The
    // error_code overload keeps a failed cleanup from throwing.
    fs::remove_all(root_, ec);
  }

  // Runs `load`; empty when it built, else the ContentError's message.
  template <typename Load>
  std::string Outcome(Load load) {
    // Only ContentError is turned into a message; another exception type passes through and fails
    // the test.
    try {
      auto scene = std::make_unique<Scene>();
      load();
    } catch (const ContentError& e) {
      return e.what();
    }
    return "";
  }

  fs::path root_;
};

TEST_P(ContentFuzzRegression, BuildsOrStopsWithAContentError) {
  fs::copy_file(kFound / GetParam(), root_ / "scene.json");
  fs::copy_file(kFound / GetParam(), root_ / "templates/fuzz/input.json");
  std::string asScene = Outcome([] {
    Scene scene;
    Content::LoadScene(scene);
  });
  // rfind with position 0 can match only at the start, so this is a prefix test.
  EXPECT_TRUE(asScene.empty() || asScene.rfind("scene.json: ", 0) == 0 || asScene.rfind("templates/", 0) == 0)
      << asScene;
  // Without this, the second load could reuse what the first one cached.
  Content::ClearCache();
  std::string asTemplate = Outcome([] { Spawn(Content::Template("fuzz/input")); });
  EXPECT_TRUE(asTemplate.empty() || asTemplate.rfind("templates/", 0) == 0) << asTemplate;
  if (GetParam() == "unknown_mesh_shape.json") {
    EXPECT_NE(asTemplate.find("templates/fuzz/input.json: /children/0/children/0/children/0/children/0/components/0/mesh: expected one of"),
              std::string::npos) << asTemplate;
  }
}

INSTANTIATE_TEST_SUITE_P(Found, ContentFuzzRegression, ::testing::ValuesIn(FoundInputs()),
                         [](const ::testing::TestParamInfo<std::string>& row) {
                           std::string name = row.param;
                           // gtest allows only letters, digits and underscores here, so
                           // "unknown_mesh_shape.json" becomes "unknown_mesh_shape_json". Names
                           // must stay unique after the replacement.
                           for (char& c : name)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return name;
                         });

}  // namespace
}  // namespace snake::testing
