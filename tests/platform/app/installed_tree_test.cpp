// The game as `cmake --install` lays it out in an empty prefix: the binary, its content in the data
// folder it looks in, a desktop entry and an icon under the XDG folders, and the demo's script; the
// installed binary, run from a folder of its own, finds its content and plays the headless demo.
#include "program_fixture.h"

namespace snake::testing {
namespace {

class InstalledTreeTest : public ProgramFixture {
 protected:
  void SetUp() override {
    ProgramFixture::SetUp();
    fs::create_directories(dir_ / "elsewhere");
    Outcome install = Run(CMAKE_COMMAND, {"--install", SNAKE_BUILD_DIR, "--prefix", Prefix().string()});
    ASSERT_EQ(install.status, 0) << install.out << install.err;
  }
  fs::path Prefix() const { return dir_ / "prefix"; }
  // Runs the installed snake in a folder that holds nothing of the game, after the environment
  // settings in `env`.
  Outcome Installed(const std::vector<std::string>& args, const std::vector<std::string>& env = {}) {
    std::vector<std::string> inElsewhere = {"-C", (dir_ / "elsewhere").string()};
    inElsewhere.insert(inElsewhere.end(), env.begin(), env.end());
    inElsewhere.push_back((Prefix() / "bin" / "snake").string());
    inElsewhere.insert(inElsewhere.end(), args.begin(), args.end());
    return Run("env", inElsewhere);
  }
};

// One test, so that one install runs at a time (each writes the build folder's install manifest).
TEST_F(InstalledTreeTest, TheTreeHoldsTheGameWhichPlaysTheHeadlessDemoFromAnyFolder) {
  const fs::path p = Prefix();
  EXPECT_TRUE(fs::is_regular_file(p / "bin" / "snake"));
  EXPECT_NE(fs::status(p / "bin" / "snake").permissions() & fs::perms::owner_exec, fs::perms::none);
  EXPECT_TRUE(fs::is_regular_file(p / "share" / "snake" / "scene.json"));
  EXPECT_TRUE(fs::is_directory(p / "share" / "snake" / "templates" / "levels"));
  EXPECT_TRUE(fs::is_regular_file(p / "share" / "snake" / "sprites" / "ui_restart.png"));
  EXPECT_TRUE(fs::is_regular_file(p / "share" / "icons" / "hicolor" / "256x256" / "apps" / "snake.png"));
  EXPECT_TRUE(fs::is_regular_file(p / "share" / "doc" / "snake" / "examples" / "demo.script"));

  const std::string entry = ReadFile(p / "share" / "applications" / "snake.desktop");
  EXPECT_EQ(entry.rfind("[Desktop Entry]\n", 0), 0u) << entry;
  for (const char* line : {"\nType=Application\n", "\nExec=snake\n", "\nIcon=snake\n", "\nTerminal=false\n"})
    EXPECT_NE(entry.find(line), std::string::npos) << line << " in\n" << entry;
  EXPECT_NE(entry.find("\nCategories=Game;"), std::string::npos) << entry;

  // The installed game, run from a folder of its own.
  Outcome version = Installed({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, std::string(SNAKE_VERSION_LINE) + "\n");

  const fs::path demo = Prefix() / "share" / "doc" / "snake" / "examples" / "demo.script";
  Outcome run = Installed({"--headless", "--script", demo.string(), "--store", "s.db", "--events", "e.jsonl"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(Messages("elsewhere/e.jsonl", "error").empty()) << run.err;
  EXPECT_EQ(EventsNamed("elsewhere/e.jsonl", "level_loaded").size(), 1u);
  EXPECT_EQ(EventsNamed("elsewhere/e.jsonl", "level_won").size(), 1u) << "the demo crawls level 1 to its win";
  EXPECT_TRUE(fs::is_regular_file(dir_ / "elsewhere" / "s.db"));

  // Drawn, with the installed shaders, sprites and font. The GL driver keeps allocations until
  // exit that the sanitizer build would report as leaks (see tests/platform/ui/gl_leak_options.cpp).
  Outcome drawn = Installed({"--headless", "--frames", "600", "--script", demo.string(), "--store", "s.db",
                             "--screenshot", "600:demo.png"},
                            {"LSAN_OPTIONS=detect_leaks=0"});
  ASSERT_EQ(drawn.status, 0) << drawn.err;
  EXPECT_GT(fs::file_size(dir_ / "elsewhere" / "demo.png"), 10000u);
  EXPECT_FALSE(fs::exists(dir_ / "elsewhere" / "content")) << "nothing of the game was put beside it";
}

}  // namespace
}  // namespace snake::testing
