// The cohort of a run: from the command line, from the publisher's own state file, drawn once at
// random and kept; a damaged state file reads as the default cohort and says where it is damaged.
#include <algorithm>
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "platform/publisher/cohort_registry.h"
#include "publisher_fixture.h"

namespace snake::testing {
namespace {

namespace fs = std::filesystem;

// Each test works in its own directory, named from the process id and the test name, so that runs
// side by side do not share a state file.
class CohortTest : public PublisherTest {
 protected:
  void SetUp() override {
    PublisherTest::SetUp();
    dir_ = fs::temp_directory_path() / ("publisher_cohort_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    // The name of a parameterised test contains a slash, so the path can be more than one level
    // deep and its parents must be made as well.
    fs::create_directories(dir_);
    path_ = PublisherStatePathFor((dir_ / "settings.db").string());
  }
  void TearDown() override {
    fs::remove_all(dir_);
    PublisherTest::TearDown();
  }
  // The temporary stream closes at the end of the statement, so the content is written out before
  // a Resolve reads it.
  void WriteState(const std::string& content) { std::ofstream(path_, std::ios::binary) << content; }
  // One call stands for one run of the program, and the state file links it to the next. A fresh
  // stream makes the draw depend on the seed alone. The choice reads as given, name, keep, and {}
  // means that no option was passed.
  std::string Resolve(CohortChoice choice, uint64_t seed = 1) {
    RandomStream random(seed);
    return ResolveCohort(choice, path_, random);
  }

  fs::path dir_;
  std::string path_;
};

TEST_F(CohortTest, StateFileSitsBesideTheStore) {
  EXPECT_EQ(PublisherStatePathFor("/data/game/settings.db"), "/data/game/settings_publisher.txt");
  EXPECT_EQ(path_, (dir_ / "settings_publisher.txt").string());
}

TEST_F(CohortTest, GivenNameIsUsedAndKeptOnlyWhenAsked) {
  EXPECT_EQ(Resolve({true, "AdFS", false}), "AdFS");
  EXPECT_FALSE(fs::exists(path_));
  EXPECT_EQ(Resolve({}), "");
  EXPECT_EQ(Resolve({true, "Skins", true}), "Skins");
  EXPECT_EQ(Resolve({}), "Skins");
  EXPECT_EQ(Resolve({true, "OldControl", false}), "OldControl");
  EXPECT_EQ(Resolve({}), "Skins") << "a name given without --keep-cohort replaced the kept one";
  // An empty name still counts as given, so keeping it replaces "Skins" and the next plain run
  // gets the default cohort.
  EXPECT_EQ(Resolve({true, "", true}), "");
  EXPECT_EQ(Resolve({}), "");
}

TEST_F(CohortTest, RandomDrawsAmongTheRegisteredNamesAndKeepsTheDraw) {
  CohortRegistry::Register({"Red", "Orange", "Yellow", "Green", "Blue", "Indigo", "Violet", "Grey", "Black", "White"});
  const auto& names = CohortRegistry::Names();
  ASSERT_EQ(names.size(), 10u);
  std::vector<std::string> seen;
  for (uint64_t seed = 1; seed <= 60; ++seed) {
    std::string drawn = Resolve({true, "random", false}, seed);
    EXPECT_NE(std::find(names.begin(), names.end(), drawn), names.end()) << drawn;
    // A draw is kept although the keep flag is false, so a plain run repeats it.
    EXPECT_EQ(Resolve({}), drawn);
    if (std::find(seen.begin(), seen.end(), drawn) == seen.end()) seen.push_back(drawn);
  }
  // Requests that reused the kept name would show one name only; more than five of the ten shows
  // that asking for random draws anew.
  EXPECT_GT(seen.size(), 5u);
  EXPECT_EQ(Resolve({true, "random", false}, 7), Resolve({true, "random", false}, 7));
}

TEST_F(CohortTest, RandomWithNoCohortRegisteredIsRefused) {
  // Register replaces the whole list, so an empty one clears any names registered before.
  CohortRegistry::Register({});
  try {
    Resolve({true, "random", false});
    FAIL();
  } catch (const PublisherError& e) {
    EXPECT_STREQ(e.what(), "--cohort random: this program knows no cohorts to draw from");
  }
  EXPECT_FALSE(fs::exists(path_));
}

TEST_F(CohortTest, TheRegistryTellsTheKnownNames) {
  CohortRegistry::Register({"Blue", "blue_Green"});
  EXPECT_EQ(CohortRegistry::Names(), (std::vector<std::string>{"Blue", "blue_Green"}));
  EXPECT_TRUE(CohortRegistry::IsKnown("blue_Green"));
  EXPECT_TRUE(CohortRegistry::IsKnown("")) << "the default cohort";
  EXPECT_FALSE(CohortRegistry::IsKnown("blue")) << "names are compared exactly";
  EXPECT_FALSE(CohortRegistry::IsKnown("random"));
  EXPECT_EQ(CohortRegistry::Listed(), "\"Blue\", \"blue_Green\"");
  CohortRegistry::Register({});
  EXPECT_EQ(CohortRegistry::Listed(), "none");
}

TEST_F(CohortTest, NonsenseOnTheCommandLineIsRefused) {
  EXPECT_THROW(Resolve({false, "", true}), PublisherError);
  // The state file holds one key=value pair a line, so a name with a line break or an equals sign
  // could not be stored there unambiguously.
  EXPECT_THROW(Resolve({true, "Ad\nFS", false}), PublisherError);
  EXPECT_THROW(Resolve({true, std::string(65, 'a'), false}), PublisherError);
  try {
    Resolve({true, "a=b", false});
    FAIL();
  } catch (const PublisherError& e) {
    EXPECT_STREQ(e.what(), "--cohort: \"a=b\": cohort name contains '='");
  }
}

struct Damage {
  const char* name;
  std::string content;
  // The number in front is the line of the damage; 0 stands for the file as a whole.
  const char* message;  // expected in the logged error, after the file name
};

// GoogleTest finds this by argument lookup and prints the row's name instead of the struct's raw
// bytes.
void PrintTo(const Damage& c, std::ostream* os) { *os << c.name; }

const Damage kDamage[] = {
    {"no_equals", "# publisher state\ncohort AdFS\n", ":2: expected key=value"},
    {"control_character", std::string("cohort=Ad\x01FS\n"), ":1: cohort name contains a control character"},
    {"binary_junk", std::string("\x7f\x45\x4c\x46\x02\x01\x01\x00", 8), ":1: expected key=value"},
    {"too_large", std::string(70000, 'x'), ":0: larger than 64 KiB"},
};

class CohortDamageTest : public CohortTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(CohortDamageTest, DamagedFileReadsAsTheDefaultCohortAndIsReported) {
  // The error is expected here, so it is logged without being echoed; the last line of the test
  // turns echoing back on.
  Log::SetEchoErrors(false);
  WriteState(GetParam().content);
  EXPECT_EQ(Resolve({}), "");
  EXPECT_TRUE(Log::Contains(path_ + GetParam().message, LogLevel::Error)) << GetParam().message;
  // Keeping a cohort again repairs the file.
  EXPECT_EQ(Resolve({true, "noFever", true}), "noFever");
  EXPECT_EQ(Resolve({}), "noFever");
  Log::SetEchoErrors(true);
}

// The row names become part of the test names, which may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Files, CohortDamageTest, ::testing::ValuesIn(kDamage),
                         [](const ::testing::TestParamInfo<Damage>& p) { return std::string(p.param.name); });

TEST_F(CohortTest, LaterKeysAndCommentsAreNotDamage) {
  // The unknown key schema has to be skipped, and the carriage returns must not end up in the
  // name.
  WriteState("# written by a later version\r\nschema=2\r\ncohort=starFever_newIncremental\r\n");
  EXPECT_EQ(Resolve({}), "starFever_newIncremental");
  EXPECT_TRUE(Log::Entries().empty());
}

TEST_F(CohortTest, EveryPublisherEventCarriesTheCohort) {
  PublisherConfig config;
  config.cohort = {true, "AdFS", false};
  LocalPublisher& publisher = Use(config);
  publisher.ReportGameStarted("3", {{"mode", "test"}});
  publisher.ReportGameFinished(false, 0, "3");
  publisher.ShowBanner();
  publisher.ShowCrossPromotion();
  publisher.ShowConsentBanner();
  // The indexed checks below rely on the events being there, so a wrong count ends the test here.
  ASSERT_EQ(EventLog::Captured().size(), 5u);
  for (const auto& e : EventLog::Captured()) EXPECT_EQ(Text(e, "cohort"), "AdFS") << e.Line();
  EXPECT_EQ(EventLog::Captured()[0].Line(),
            "{\"t\": 0, \"frame\": 0, \"event\": \"game_started\", \"level\": \"3\", \"properties\": "
            "\"mode=test\", \"cohort\": \"AdFS\"}");
  EXPECT_EQ(EventLog::Captured()[1].Line(),
            "{\"t\": 0, \"frame\": 0, \"event\": \"game_finished\", \"completed\": false, \"score\": 0, "
            "\"level\": \"3\", \"cohort\": \"AdFS\"}");
}

}  // namespace
}  // namespace snake::testing
