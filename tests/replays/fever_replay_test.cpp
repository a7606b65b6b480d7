// Fever and the upgrade shop in recorded runs of the real game: wings that carry the snake up onto
// a shelf that the same input without fever never reaches, and a length level bought in the shop
// that the next level starts with.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "replay_runner.h"

namespace snake::testing {
namespace {

int SegmentsIn(const ReplayResult& r, int frame) {
  int n = 0;
  for (const Json& o : r.dumps.at(frame)["objects"])
    for (const Json& c : o["components"]) n += c["type"] == "SegmentVertical";
  return n;
}

// A shelf of a level that rewards fever, and a run that flies onto it.
struct ShelfCase {
  const char* name;
  const char* set;
  const char* templ;
  const char* script;
  const char* cohort;       // of the run with fever
  const char* crawlCohort;  // of the run without it
  int crawlProgress;        // the stored gauge of the run without fever
  float from, to, top;      // the shelf's span along the course and its top
};

std::vector<int> EveryTwentiethFrame(int from, int to) {
  std::vector<int> frames;
  for (int f = from; f <= to; f += 20) frames.push_back(f);
  return frames;
}

// Frames at which the head is on or above the shelf's top, well inside its span.
int FramesOnTheShelf(const ReplayResult& r, const std::vector<int>& frames, const ShelfCase& c) {
  int on = 0;
  for (int f : frames) {
    std::vector<float> head = r.Position(f, "/SnakeHead");
    if (head.size() == 3 && head[0] > c.from + 0.5f && head[0] < c.to - 0.5f && head[1] > c.top) ++on;
  }
  return on;
}

float HighestHead(const ReplayResult& r, const std::vector<int>& frames) {
  float top = -100;
  for (int f : frames)
    if (std::vector<float> head = r.Position(f, "/SnakeHead"); head.size() == 3) top = std::max(top, head[1]);
  return top;
}

class FeverShelf : public ::testing::TestWithParam<ShelfCase> {};

TEST_P(FeverShelf, WingsCarryTheSnakeOntoAShelfThatTheSameInputWithoutFeverNeverReaches) {
  const ShelfCase& c = GetParam();
  const int level = LevelNumberOf(c.templ);
  ASSERT_GT(level, 0) << c.templ << " is in the " << c.set << " list";
  auto progress = [level](int gauge) {
    return std::vector<std::pair<std::string, int>>{
        {"Level", level}, {"curLevel", level}, {"StartSegments", 6}, {"feverProgress", gauge}};
  };
  const std::vector<int> frames = EveryTwentiethFrame(200, 700);
  ReplayResult fever = RunReplay({c.script, progress(9), c.cohort, frames});
  ReplayResult crawl = RunReplay({c.script, progress(c.crawlProgress), c.crawlCohort, frames});
  ASSERT_EQ(fever.status, 0) << fever.stderrText;
  ASSERT_EQ(crawl.status, 0) << crawl.stderrText;
  for (const ReplayResult* r : {&fever, &crawl}) {
    EXPECT_TRUE(r->Events("level_lost").empty());
    EXPECT_TRUE(r->Events("snake_cut").empty());
  }

  std::vector<Json> on = fever.Events("fever");
  ASSERT_FALSE(on.empty());
  EXPECT_EQ(on[0]["on"], true);
  EXPECT_LT(on[0]["frame"].get<int>(), 120) << "the first fruit fills the gauge";
  EXPECT_GE(fever.Events("wings_flap").size(), 4u);
  EXPECT_GE(FramesOnTheShelf(fever, frames, c), 5) << "the wings carried the head onto the shelf and along it";

  EXPECT_TRUE(crawl.Events("fever").empty());
  EXPECT_TRUE(crawl.Events("wings_flap").empty());
  EXPECT_EQ(FramesOnTheShelf(crawl, frames, c), 0) << "without fever the snake stays under the shelf";
  EXPECT_LT(HighestHead(crawl, frames), c.top) << "rearing up alone never reaches the shelf's top";
  std::vector<float> under = crawl.Position(frames.back(), "/SnakeHead");
  ASSERT_EQ(under.size(), 3u);
  EXPECT_LT(under[1], c.top - 1.5f) << "it is on the course beneath";
}

INSTANTIATE_TEST_SUITE_P(
    Levels, FeverShelf,
    ::testing::Values(
        // The gauge is switched off in "noFever": the same level and input, and no fever at all.
        ShelfCase{"shelves", "levelsInterNewObst", "levels/levelsInterNewObst/20", "fever_shelf.script", "",
                  "noFever", 9, 13, 21, 3.0f},
        // The interior set plays in "OldControl"; without stored progress its fruits do not fill
        // the gauge before the shelf.
        ShelfCase{"stairs", "levelsInterior", "levels/levelsInterior/21", "fever_stairs_shelf.script", "OldControl",
                  "OldControl", 0, 14.5f, 21.5f, 3.7f}),
    [](const ::testing::TestParamInfo<ShelfCase>& shelf) { return std::string(shelf.param.name); });

// The levels that reward fever can all be won without it.
struct FeverLevel {
  const char* set;
  const char* cohort;  // the cohort that plays the set
  const char* templ;
};

class FeverLevelCrawl : public ::testing::TestWithParam<FeverLevel> {};

TEST_P(FeverLevelCrawl, IsWonByCrawlingWithoutFever) {
  const FeverLevel& c = GetParam();
  const int level = LevelNumberOf(c.templ);
  ASSERT_GT(level, 0) << c.templ << " is in the " << c.set << " list";
  ReplayResult r = RunReplay({"fever_levels_crawl.script", {{"Level", level}, {"curLevel", level}, {"StartSegments", 6}},
                              c.cohort, {}});
  ASSERT_EQ(r.status, 0) << r.stderrText;
  ASSERT_FALSE(r.Events("level_loaded").empty());
  EXPECT_EQ(r.Events("level_loaded")[0]["level"], level);
  EXPECT_TRUE(r.Events("level_lost").empty());
  EXPECT_EQ(r.Events("level_won").size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, FeverLevelCrawl,
    ::testing::Values(FeverLevel{"levelsInterNewObst", "", "levels/levelsInterNewObst/20"},
                      FeverLevel{"levelsInterNewObst", "", "levels/levelsInterNewObst/21"},
                      FeverLevel{"levelsInterNewObst", "", "levels/levelsInterNewObst/22"},
                      FeverLevel{"levelsInterior", "OldControl", "levels/levelsInterior/20"},
                      FeverLevel{"levelsInterior", "OldControl", "levels/levelsInterior/21"},
                      FeverLevel{"levelsInterior", "OldControl", "levels/levelsInterior/22"}),
    [](const ::testing::TestParamInfo<FeverLevel>& level) {
      const std::string templ = level.param.templ;
      return std::string(level.param.set) + "_" + templ.substr(templ.size() - 2);
    });

TEST(FeverReplay, ALengthLevelBoughtInTheShopStartsTheNextLevelLonger) {
  constexpr int kBeforeStart = 50, kNextLevel = 3560;
  const std::vector<std::pair<std::string, int>> progress = {
      {"Level", 1}, {"curLevel", 1}, {"StartSegments", 6}, {"Gold", 100}};
  ReplayResult r = RunReplay({"shop_length.script", progress, "newIncremental", {kBeforeStart, kNextLevel}});
  ASSERT_EQ(r.status, 0) << r.stderrText;
  EXPECT_EQ(SegmentsIn(r, kBeforeStart), 7) << "the snake is rebuilt at once";
  ASSERT_EQ(r.Events("level_won").size(), 1u);
  ASSERT_EQ(r.Events("level_loaded").size(), 2u);
  EXPECT_EQ(r.Events("level_loaded")[1]["level"], 2);
  EXPECT_LT(r.Events("level_loaded")[1]["frame"].get<int>(), kNextLevel);
  EXPECT_EQ(SegmentsIn(r, kNextLevel), 7) << "the next level starts with the length bought";
  EXPECT_EQ(r.store["StartSegments"], "7");
  EXPECT_EQ(r.store["incrementalLength"], "1");
  // The first length level costs the first entry of the price table (25); each fruit paid its
  // gold as it was eaten (content/templates/food: apple 1, orange and pear 2, plum 3, melon 5),
  // and the win pays nothing more in this cohort.
  const int goldOfKind[] = {1, 2, 2, 3, 5};
  int fruitGold = 0;
  for (const Json& e : r.Events("fruit_eaten")) fruitGold += goldOfKind[e["kind"].get<int>()];
  EXPECT_GT(fruitGold, 0);
  EXPECT_EQ(r.store["Gold"], std::to_string(100 - 25 + fruitGold));
}

}  // namespace
}  // namespace snake::testing
