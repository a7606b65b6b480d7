// The level tools through the built game: starting at a level (`--level N`) on a fresh or a
// played store, one level played by its replay with its report, the automatic player's figures
// for the first level and its play level after level (`--headless --bot SEED`), and a course
// picture with the player's path drawn on it.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <map>

#include "platform/render/image_file.h"
#include "tools/snake_run.h"

namespace snake::testing {
namespace {

const std::string kContent = std::string(SNAKE_SOURCE_DIR) + "/content";

// Goes through the events in the order of the log and returns the level of the first one with that
// name. The -1 for an event that did not occur is no level number, so the caller's EXPECT_EQ fails
// instead of reading a missing entry.
int FirstLevelOf(const std::vector<Json>& events, const std::string& name) {
  for (const Json& e : events)
    if (e["event"] == name) return e["level"].get<int>();
  return -1;
}

// The runs of one test share the fixture's temporary folder, so the relative names s.db and
// events.jsonl mean the same files to the game and to the store command after it.
class LevelTools : public SnakeProgram {
 protected:
  // Reads the value back with a separate run of the program, so it must have reached the store
  // file. The command ends its output with a newline, which is why the expected values do too.
  std::string Stored(const std::string& key) { return Snake({"store", "get", key, "--store", "s.db"}).out; }
};

TEST_F(LevelTools, LevelNStartsThatLevelOnAFreshStoreAsANewGame) {
  Outcome r = Snake({"--headless", "--content", kContent, "--store", "s.db", "--level", "3", "--seconds", "1",
                      "--events", "events.jsonl", "--seed", "1"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(FirstLevelOf(Events("events.jsonl"), "level_loaded"), 3);
  EXPECT_EQ(Stored("Level"), "3\n");
  EXPECT_EQ(Stored("curLevel"), "3\n");
  EXPECT_EQ(Stored("StartSegments"), "6\n") << "a new game's start length";
}

TEST_F(LevelTools, LevelNKeepsThePlayedProgressBesideTheLevel) {
  // Only the first pair names its type; the braced ones after it are converted to the same pair.
  // The stored level 2 differs from the 5 asked for below, and 9 segments differ from a new game's
  // 6, so an overwritten value would show.
  for (auto [key, value] : {std::pair{"Level", "2"}, {"curLevel", "2"}, {"StartSegments", "9"}, {"Gold", "55"}})
    ASSERT_EQ(Snake({"store", "set", key, "int", value, "--store", "s.db"}).status, 0);
  Outcome r = Snake({"--headless", "--content", kContent, "--store", "s.db", "--level", "5", "--seconds", "1",
                      "--events", "events.jsonl"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(FirstLevelOf(Events("events.jsonl"), "level_loaded"), 5);
  EXPECT_EQ(Stored("Level"), "5\n");
  EXPECT_EQ(Stored("StartSegments"), "9\n");
  EXPECT_EQ(Stored("Gold"), "55\n");
}

TEST_F(LevelTools, LevelNOutsideTheCohortsSetIsABadArgument) {
  // The sets' lengths as the content has them ("NAME COUNT" lines).
  std::map<std::string, int> counts;
  std::istringstream sets(Snake({"level-sets", "--content", kContent}).out);
  // The loop condition reads the name and the body reads its count, so the loop ends when no
  // further name can be read.
  for (std::string name; sets >> name;) sets >> counts[name];
  ASSERT_EQ(counts.size(), 2u);
  const int flat = counts["levelsInterNewObst"], interior = counts["levelsInterior"];
  struct Case {
    std::vector<std::string> extra;
    std::string message;
  };
  // 0 lies below the range and has a message of its own; the other two cases ask for one level
  // past the end of a set. Taking the ends from the content keeps the cases right when levels are
  // added.
  for (const Case& c : {Case{{"--level", "0"}, "--level 0: expected a level number, 1 or more"},
                        Case{{"--level", std::to_string(flat + 1)},
                             "the cohort's level set levelsInterNewObst holds levels 1 to " + std::to_string(flat)},
                        Case{{"--level", std::to_string(interior + 1), "--cohort", "OldControl"},
                             "the cohort's level set levelsInterior holds levels 1 to " + std::to_string(interior)}}) {
    std::vector<std::string> args = {"--headless", "--content", kContent, "--store", "s.db", "--seconds", "1"};
    args.insert(args.end(), c.extra.begin(), c.extra.end());
    Outcome r = Snake(args);
    // Status 2 tells a bad argument from a failed run, and the message tells which limit refused
    // it.
    EXPECT_EQ(r.status, 2) << c.message;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
  }
}

TEST_F(LevelTools, LevelRunReportsTheWinOfAReplay) {
  Outcome r = Snake({"level-run", "--content", kContent, "--set", "levelsInterNewObst", "--level", "1", "--replay",
                      kContent + "/replays/levelsInterNewObst/01.script", "--check"});
  ASSERT_EQ(r.status, 0) << r.err;
  // The standard output must be the JSON report and nothing else, since the parser throws on text
  // after it.
  Json report = Json::parse(r.out);
  EXPECT_EQ(report["result"], "won");
  EXPECT_EQ(report["template"], "levels/levelsInterNewObst/01");
  EXPECT_EQ(report["fruit"], 12);
  EXPECT_EQ(report["gold"], 12) << "the fruits are credited as gold at the win";
  EXPECT_EQ(report["cuts"], 0) << "the end run's eaten blocks are no cuts";
  EXPECT_GT(report["time"].get<double>(), 30);
  EXPECT_TRUE(report["problems"].empty()) << report["problems"];
}

TEST_F(LevelTools, TheAutomaticPlayerWinsTheFirstLevelAndSaysHowOften) {
  Outcome r = Snake({"bot", "--content", kContent, "--set", "levelsInterNewObst", "--level", "1", "--seeds", "3",
                      "--jobs", "3", "--json", "figures.json"});
  ASSERT_EQ(r.status, 0) << r.err;
  // The row is matched with its exact spacing, so a change of the column widths breaks this line.
  // Three wins out of three seeds make the 100%.
  EXPECT_NE(r.out.find("levelsInterNewObst  01  01     100%"), std::string::npos) << r.out;
  Json figures = Json::parse(ReadFile(Dir() / "figures.json"));
  ASSERT_EQ(figures["levels"].size(), 1u);
  EXPECT_EQ(figures["levels"][0]["wins"], 3);
  EXPECT_GT(figures["levels"][0]["medianFruit"].get<double>(), 0);
}

TEST_F(LevelTools, TheAutomaticPlayerPlaysLevelAfterLevel) {
  // The store is fresh, so play begins at level 1; the 75 seconds must be enough for the automatic
  // player to win it and leave the win screen.
  Outcome r = Snake({"--headless", "--content", kContent, "--store", "s.db", "--bot", "1", "--seconds", "75",
                      "--events", "events.jsonl", "--seed", "1"});
  ASSERT_EQ(r.status, 0) << r.err;
  std::vector<Json> events = Events("events.jsonl");
  EXPECT_EQ(FirstLevelOf(events, "level_won"), 1);
  EXPECT_EQ(FirstLevelOf(events, "next_level"), 2) << "the win screen's way on was pressed";
  EXPECT_EQ(Stored("Level"), "2\n");
}

TEST_F(LevelTools, ACoursePictureShowsTheWholeCourseAndThePlayersPath) {
  // The GL driver keeps allocations alive until exit (see tests/platform/render/gl_leak_options.cpp):
  // the sanitizer build's leak report is for our code, which the other tools' runs cover undrawn.
  Outcome r = Snake({"course-picture", "--content", kContent, "--set", "levelsInterNewObst", "--level", "1", "--bot", "1",
                     "--scale", "8", "course.png"},
                    "env LSAN_OPTIONS=detect_leaks=0");
  ASSERT_EQ(r.status, 0) << r.err;
  ImageRgba image;
  std::string error;
  ASSERT_TRUE(ReadImageFile((Dir() / "course.png").string(), image, error)) << error;
  EXPECT_GT(image.width, image.height * 8) << "a flat course is a wide strip";
  // 140 units at 8 pixels each make at least 1120 pixels of width; the check before it then leaves
  // room for fewer than 140 pixels of height when the picture is that wide.
  EXPECT_GE(image.width, 140 * 8) << "the course and its end run, at 8 pixels a unit";
  int path = 0;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      const uint8_t* p = image.At(x, y);
      // Adds one for a pixel of exactly this red, green and blue. A pixel blended with the
      // background does not count, so a change of the path's colour must be made here too.
      path += p[0] == 40 && p[1] == 170 && p[2] == 60;
    }
  // More matches than columns means over one per column on average: a picture 1120 wide needs at
  // least 1121, which a short mark would not reach.
  EXPECT_GT(path, image.width) << "the path runs along the course";
}

}  // namespace
}  // namespace snake::testing
