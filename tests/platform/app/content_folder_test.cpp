// Where the game looks for its content when --content names none: beside the executable, then in
// the installed data folder, and a message naming every place when neither holds a scene.
#include "platform/app/content_folder.h"
#include "program_fixture.h"

namespace snake::testing {
namespace {

// The temporary folder from ProgramFixture stands in for an install prefix, with bin/ made up
// front. No program is put at bin/snake; the tests that use it pass just its path.
class ContentFolderTest : public ProgramFixture {
 protected:
  void SetUp() override {
    // The base SetUp fills dir_, so it runs before the folder below is made; with dir_ still
    // empty, "bin" would land in the current directory.
    ProgramFixture::SetUp();
    fs::create_directories(dir_ / "bin");
  }
  void PutScene(const fs::path& folder) {
    fs::create_directories(folder);
    std::ofstream(folder / "scene.json") << "{ \"objects\": [] }\n";
  }
  fs::path Executable() const { return dir_ / "bin" / "snake"; }
};

TEST_F(ContentFolderTest, BesideTheExecutableThenTheInstalledDataFolder) {
  // The candidates are worked out once, before either folder exists, and searched three times, so
  // each search has to look at the disk afresh.
  const auto candidates = ContentFolderCandidates(Executable());
  ASSERT_EQ(candidates.size(), 2u);
  EXPECT_EQ(candidates[0], dir_ / "bin" / "content");
  EXPECT_EQ(candidates[1], dir_ / "share" / "snake");

  EXPECT_EQ(FindContentFolder(candidates), fs::path()) << "nothing there yet";
  // The second choice is filled first, so the later switch to bin/content shows that order
  // decides, not which folder happens to exist.
  PutScene(dir_ / "share" / "snake");
  EXPECT_EQ(FindContentFolder(candidates), dir_ / "share" / "snake");
  PutScene(dir_ / "bin" / "content");
  EXPECT_EQ(FindContentFolder(candidates), dir_ / "bin" / "content") << "beside the executable comes first";
}

TEST_F(ContentFolderTest, AFolderWithoutTheSceneDoesNotCount) {
  fs::create_directories(dir_ / "bin" / "content" / "templates");
  PutScene(dir_ / "share" / "snake");
  EXPECT_EQ(FindContentFolder(ContentFolderCandidates(Executable())), dir_ / "share" / "snake");
}

TEST_F(ContentFolderTest, TheMessageNamesEveryFolderLookedInAndTheWayOut) {
  const std::string message = NoContentFolderMessage(ContentFolderCandidates(Executable()));
  EXPECT_NE(message.find((dir_ / "bin" / "content").string()), std::string::npos) << message;
  EXPECT_NE(message.find((dir_ / "share" / "snake").string()), std::string::npos) << message;
  EXPECT_NE(message.find("--content DIR"), std::string::npos) << message;
}

TEST_F(ContentFolderTest, TheRunningExecutableIsThisTestProgram) {
  const fs::path self = RunningExecutable();
  EXPECT_TRUE(self.is_absolute()) << self;
  // The call runs inside the test process itself, so renaming the app_tests program breaks this
  // line.
  EXPECT_EQ(self.filename(), "app_tests");
}

}  // namespace
}  // namespace snake::testing
