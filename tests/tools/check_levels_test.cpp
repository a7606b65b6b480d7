// `snake check-levels` on content broken on purpose, one fault a fixture: each fails the level
// (exit status 1) with a line naming the file, the place and the problem; the shipped level it
// breaks passes without the fixture.
#include <gtest/gtest.h>

#include "tools/snake_run.h"

namespace snake::testing {
namespace {

// One fault and the report it must produce. The file, place and problem are joined into the
// expected line, while the fixture name also names the test, so it must be unique and hold only
// letters, digits and underscores.
struct BrokenCase {
  const char* fixture;
  const char* file;     // relative to the content folder
  const char* place;
  const char* problem;
};

class BrokenContent : public SnakeProgram, public ::testing::WithParamInterface<BrokenCase> {};
using CheckLevels = SnakeProgram;

TEST_P(BrokenContent, FailsNamingFilePlaceAndProblem) {
  const BrokenCase& c = GetParam();
  const fs::path content = Dir() / "content";
  ContentWithFixture(content, c.fixture);
  Outcome r = Snake({"check-levels", "--content", content.string(), "--set", "levelsInterNewObst", "--level", "1",
                     "--jobs", "2"});
  EXPECT_EQ(r.status, 1) << r.out << r.err;
  // For missing_fruit_layer this gives the content folder, then
  // "/templates/levels/levelsInterNewObst/01.json: /children: no fruit layer". The place must
  // match in full because a colon follows it, but the problem may be just the beginning of a
  // longer message.
  const std::string line = content.string() + "/" + c.file + ": " + c.place + ": " + c.problem;
  EXPECT_NE(r.out.find(line), std::string::npos) << "expected a line starting\n  " << line << "\nin\n" << r.out << r.err;
}

// The figures in these texts, such as 6.3 s and x = 13.5 for the lost replay, depend on the level,
// its replay and the fixture, so a change to any of them can call for new figures here.
INSTANTIATE_TEST_SUITE_P(
    Fixtures, BrokenContent,
    ::testing::Values(
        BrokenCase{"spawn_under_ground", "templates/levels/levelsInterNewObst/01.json", "/Level 01",
                   "the snake's spawn (0.00, 1.00, 0.00) stands under the ground"},
        BrokenCase{"zone_too_many_blocks", "templates/levels/levelsInterNewObst/01.json",
                   "/Level 01/EndRun/StartingZone/Blocks", "EndLevelObstacleSet: 8 blocks, at most 7"},
        BrokenCase{"missing_fruit_layer", "templates/levels/levelsInterNewObst/01.json", "/children",
                   "no fruit layer"},
        BrokenCase{"replay_loses", "replays/levelsInterNewObst/01.script", "at 6.3 s near x = 13.5",
                   "the replay loses the level (a cut at the neck)"},
        BrokenCase{"unused_file", "templates/course/forgotten_piece.json", "/", "nothing in the content uses this file"},
        BrokenCase{"checkpoint_in_the_air", "templates/levels/levelsInterNewObst/01.json", "/Level 01/Hazards/CheckPoint",
                   "the checkpoint stands 2.55 above the course under it"}),
    [](const ::testing::TestParamInfo<BrokenCase>& broken) { return std::string(broken.param.fixture); });

TEST_F(CheckLevels, TheLevelTheFixturesBreakPassesAsShippedWithItsFigures) {
  Outcome r = Snake({"check-levels", "--content", std::string(SNAKE_SOURCE_DIR) + "/content", "--set",
                     "levelsInterNewObst", "--level", "1", "--jobs", "1"});
  EXPECT_EQ(r.status, 0) << r.out << r.err;
  // The text stops before the winning time, so that may vary, whereas the fruit, cut and gold
  // counts below must match exactly.
  EXPECT_NE(r.out.find("levelsInterNewObst 01 (levels/levelsInterNewObst/01) pass  won in "), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("fruit 12, cuts 0, gold 12"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("1 levels: 1 pass, 0 fail"), std::string::npos) << r.out;
}

// A level listed as having no replay yet passes on its rules alone; once its replay wins, it fails
// until it is taken off the list.
TEST_F(CheckLevels, TheListOfLevelsWithoutReplayOnlyShrinks) {
  // The test deletes a replay further down, so it works on content in its own folder and leaves
  // the repository's untouched.
  const fs::path content = Dir() / "content";
  ContentWithFixture(content, "");
  const fs::path list = Dir() / "missing.txt";
  // The unnamed stream closes at the end of this statement, so the list is completely written
  // before the program reads it. An entry is the level's path under templates, without the .json
  // ending.
  std::ofstream(list) << "# listed\nlevels/levelsInterNewObst/01\n";
  const std::vector<std::string> args = {"check-levels", "--content", content.string(), "--set", "levelsInterNewObst",
                                         "--level", "1", "--missing-replays", list.string()};
  Outcome won = Snake(args);
  // The replay is still there and wins, so the entry is out of date and fails the run even though
  // the level itself is sound.
  EXPECT_EQ(won.status, 1) << won.out;
  EXPECT_NE(won.out.find(list.string() + ": levels/levelsInterNewObst/01: its replay wins it now: take it off the list"),
            std::string::npos) << won.out;
  // Only the replay goes; the list and the arguments stay the same, so the change from status 1 to
  // 0 comes from its absence alone.
  fs::remove(content / "replays/levelsInterNewObst/01.script");
  Outcome missing = Snake(args);
  EXPECT_EQ(missing.status, 0) << missing.out;
  EXPECT_NE(missing.out.find("pass  rules kept  (no replay yet, listed in " + list.string() + ")"), std::string::npos)
      << missing.out;
}

// A request that names nothing to check ends with status 2 and a message on the error stream,
// unlike a failing level, which gives status 1 and a report on the normal output.
TEST_F(CheckLevels, RefusesASetOrLevelThatIsNotThere) {
  const std::string content = std::string(SNAKE_SOURCE_DIR) + "/content";
  Outcome noSet = Snake({"check-levels", "--content", content, "--set", "levelsNowhere"});
  EXPECT_EQ(noSet.status, 2);
  // The sets are listed by name here, so adding or renaming one changes this text. The level
  // message below is matched only up to "1 to", which lets the number of levels grow.
  EXPECT_NE(noSet.err.find("no such level set (the sets are levelsInterior, levelsInterNewObst)"), std::string::npos) << noSet.err;
  Outcome noLevel = Snake({"check-levels", "--content", content, "--set", "levelsInterior", "--level", "99"});
  EXPECT_EQ(noLevel.status, 2);
  EXPECT_NE(noLevel.err.find("--level 99: levelsInterior holds levels 1 to"), std::string::npos) << noLevel.err;
}

}  // namespace
}  // namespace snake::testing
