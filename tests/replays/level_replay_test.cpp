// Every level of both sets is won by its replay: tests/replays/<set>_<NN>.script, played from a new
// game's progress at the level's place in its set's list (start length 6) with seed 1, in the
// cohort that plays the set, wins that level and loses nothing on the way.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "replay_runner.h"

namespace snake::testing {
namespace {

namespace fs = std::filesystem;

struct LevelReplay {
  std::string level;  // "levels/levelsInterior/09"
  std::string set;
  std::string number;
};

void PrintTo(const LevelReplay& r, std::ostream* os) { *os << r.level; }

// Every template in the two sets' lists of content/scene.json, in list order.
std::vector<LevelReplay> ListedLevels() {
  std::ifstream in(std::string(SNAKE_SOURCE_DIR) + "/content/scene.json");
  const Json scene = Json::parse(in, nullptr, /*allow_exceptions=*/false, /*ignore_comments=*/true);
  std::vector<LevelReplay> out;
  for (const Json& o : scene.value("objects", Json::array()))
    for (const Json& c : o.value("components", Json::array())) {
      if (c.value("type", "") != "LevelController") continue;
      for (const char* set : {"levelsInterNewObst", "levelsInterior"})
        for (const Json& entry : c.value(set, Json::array())) {
          const std::string name = entry.value("template", "");
          out.push_back({name, set, name.substr(name.rfind('/') + 1)});
        }
    }
  return out;
}

class LevelReplayTest : public ::testing::TestWithParam<LevelReplay> {};

TEST_P(LevelReplayTest, WinsItsLevel) {
  const LevelReplay& l = GetParam();
  const std::string script = l.set + "_" + l.number + ".script";
  ASSERT_TRUE(fs::exists(std::string(SNAKE_SOURCE_DIR) + "/tests/replays/" + script)) << "no replay for " << l.level;
  const int level = LevelNumberOf(l.level);
  ASSERT_GT(level, 0);
  ReplayResult r = RunReplay({script, AtLevelOf(l.level), l.set == "levelsInterior" ? "OldControl" : "", {}});
  ASSERT_EQ(r.status, 0) << r.stderrText;
  EXPECT_TRUE(r.Events("level_lost").empty()) << "lost on the way";
  ASSERT_EQ(r.Events("level_won").size(), 1u);
  EXPECT_EQ(r.Events("level_won")[0]["level"], level);
}

INSTANTIATE_TEST_SUITE_P(BothSets, LevelReplayTest, ::testing::ValuesIn(ListedLevels()),
                         [](const ::testing::TestParamInfo<LevelReplay>& p) {
                           return p.param.set.substr(6) + p.param.number;
                         });

}  // namespace
}  // namespace snake::testing
