// Where the game looks for its content when --content names none: beside the executable, then in
// the installed data folder, and a message naming every place when neither holds a scene.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>

#include "platform/app/content_folder.h"

namespace snake {
namespace {

namespace fs = std::filesystem;

class ContentFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "snake-content-test-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    fs::create_directories(root_ / "bin");
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(root_, ec);
  }
  void PutScene(const fs::path& folder) {
    fs::create_directories(folder);
    std::ofstream(folder / "scene.json") << "{ \"objects\": [] }\n";
  }
  fs::path Executable() const { return root_ / "bin" / "snake"; }

  fs::path root_;
};

TEST_F(ContentFolderTest, BesideTheExecutableThenTheInstalledDataFolder) {
  const auto candidates = ContentFolderCandidates(Executable());
  ASSERT_EQ(candidates.size(), 2u);
  EXPECT_EQ(candidates[0], root_ / "bin" / "content");
  EXPECT_EQ(candidates[1], root_ / "share" / "snake");

  EXPECT_EQ(FindContentFolder(candidates), fs::path()) << "nothing there yet";
  PutScene(root_ / "share" / "snake");
  EXPECT_EQ(FindContentFolder(candidates), root_ / "share" / "snake");
  PutScene(root_ / "bin" / "content");
  EXPECT_EQ(FindContentFolder(candidates), root_ / "bin" / "content") << "beside the executable comes first";
}

TEST_F(ContentFolderTest, AFolderWithoutTheSceneDoesNotCount) {
  fs::create_directories(root_ / "bin" / "content" / "templates");
  PutScene(root_ / "share" / "snake");
  EXPECT_EQ(FindContentFolder(ContentFolderCandidates(Executable())), root_ / "share" / "snake");
}

TEST_F(ContentFolderTest, TheMessageNamesEveryFolderLookedInAndTheWayOut) {
  const std::string message = NoContentFolderMessage(ContentFolderCandidates(Executable()));
  EXPECT_NE(message.find((root_ / "bin" / "content").string()), std::string::npos) << message;
  EXPECT_NE(message.find((root_ / "share" / "snake").string()), std::string::npos) << message;
  EXPECT_NE(message.find("--content DIR"), std::string::npos) << message;
}

TEST_F(ContentFolderTest, TheRunningExecutableIsThisTestProgram) {
  const fs::path self = RunningExecutable();
  EXPECT_TRUE(self.is_absolute()) << self;
  EXPECT_EQ(self.filename(), "app_tests");
}

}  // namespace
}  // namespace snake
