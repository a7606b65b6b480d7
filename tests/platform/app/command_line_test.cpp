// The command line: what good arguments set, and the message and status 2 for each bad one.
#include <gtest/gtest.h>

#include <initializer_list>

#include "platform/app/command_line.h"

namespace snake {
namespace {

// Hands argument lists to ParseCommandLine in process and checks the CommandLine that comes back:
// its kind says whether to run the game, work on the store or exit, and options, store, or out,
// err and exitStatus hold the details. Parse puts the program name in front, since the parser
// expects it in argv[0]. The array has no closing null pointer, unlike the argv of main, so the
// parser has to go by the count. It is gone once Parse returns, so the result must not point into
// it. Accepted lines go through Parse; the rejected ones sit in kBad and run as a parameterized
// test.
CommandLine Parse(std::initializer_list<const char*> args) {
  std::vector<const char*> argv = {"snake"};
  argv.insert(argv.end(), args.begin(), args.end());
  return ParseCommandLine(static_cast<int>(argv.size()), argv.data());
}

TEST(CommandLineTest, EveryGameOptionIsHandedOn) {
  CommandLine c = Parse({"--headless", "--store", "s.db", "--content", "tests/fixtures/demo", "--cohort", "random",
                         "--keep-cohort", "--language", "zh-Hant", "--seed", "18446744073709551615", "--script",
                         "run.script", "--seconds", "2.5", "--events", "e.jsonl", "--dump", "0:a.json", "--dump",
                         "60:b.json", "--screenshot", "150:s.png", "--size", "720x1280", "--render-scale", "0.75"});
  // A failed parse ends the test here and prints the parser's own message, instead of a run of
  // mismatches in options that were never filled.
  ASSERT_EQ(c.kind, CommandLine::Kind::Run) << c.err;
  const AppOptions& o = c.options;
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.storePath, "s.db");
  EXPECT_EQ(o.contentDir, "tests/fixtures/demo");
  EXPECT_EQ(o.cohort, "random");
  EXPECT_TRUE(o.keepCohort);
  EXPECT_EQ(o.language, "zh-Hant");
  // The largest unsigned 64-bit value, 2^64 - 1: a parser going through a signed or floating type
  // would lose it.
  EXPECT_EQ(o.seed, 18446744073709551615ull);
  EXPECT_EQ(o.scriptFile, "run.script");
  EXPECT_EQ(o.seconds, 2.5);
  // Only --seconds was given, so the frame count must stay unset rather than be worked out from
  // it.
  EXPECT_FALSE(o.frames.has_value());
  EXPECT_EQ(o.eventsFile, "e.jsonl");
  // --dump may be repeated and the entries keep their order. The size is asserted first because
  // the lines below index the vector.
  ASSERT_EQ(o.dumps.size(), 2u);
  EXPECT_EQ(o.dumps[0].frame, 0);
  EXPECT_EQ(o.dumps[1].frame, 60);
  EXPECT_EQ(o.dumps[1].file, "b.json");
  ASSERT_EQ(o.screenshots.size(), 1u);
  EXPECT_EQ(o.screenshots[0].file, "s.png");
  ASSERT_TRUE(o.size.has_value());
  EXPECT_EQ(o.size->width, 720);
  EXPECT_EQ(o.size->height, 1280);
  EXPECT_EQ(o.renderScale, 0.75f);
}

TEST(CommandLineTest, DefaultsAreTheGameInAWindow) {
  CommandLine c = Parse({});
  ASSERT_EQ(c.kind, CommandLine::Kind::Run);
  EXPECT_FALSE(c.options.headless);
  // Content and store paths are plain strings, where empty means not given; frames, seed and
  // render scale are optionals, because 0 is a valid number for some of them.
  EXPECT_EQ(c.options.contentDir, "") << "looked for beside the executable, then where it is installed";
  EXPECT_TRUE(c.options.storePath.empty());
  EXPECT_FALSE(c.options.frames.has_value());
  EXPECT_FALSE(c.options.seed.has_value());
  EXPECT_FALSE(c.options.renderScale.has_value());  // chosen from the frame time
}

// --seconds counts game time, which an ad stops; --frames counts the frames stepped.
TEST(CommandLineTest, SecondsAreGameTimeAndFramesAreFrames) {
  EXPECT_EQ(Parse({"--headless", "--seconds", "2"}).options.seconds, 2.0);
  // Compared with the double 0.01, so the value must not pass through a float, which would give
  // about 0.0099999998.
  EXPECT_EQ(Parse({"--headless", "--seconds", "0.01"}).options.seconds, 0.01);
  // Zero is accepted, the lower end of the range; the table below holds -1 as refused.
  EXPECT_EQ(Parse({"--headless", "--seconds", "0"}).options.seconds, 0.0);
  EXPECT_FALSE(Parse({"--headless", "--seconds", "2"}).options.frames.has_value());
  EXPECT_EQ(Parse({"--headless", "--frames", "120"}).options.frames, 120);
  EXPECT_FALSE(Parse({"--headless", "--frames", "120"}).options.seconds.has_value());
}

// "" is the default cohort, as a player with no cohort gets it; random draws one.
TEST(CommandLineTest, TheEmptyCohortIsTheDefaultOne) {
  // An empty argument still counts as given, so --keep-cohort is satisfied here, while the table
  // has it refused when --cohort is absent.
  CommandLine empty = Parse({"--headless", "--frames", "9", "--cohort", "", "--keep-cohort"});
  ASSERT_EQ(empty.kind, CommandLine::Kind::Run) << empty.err;
  EXPECT_EQ(empty.options.cohort, "");
  EXPECT_TRUE(empty.options.keepCohort);
  EXPECT_EQ(Parse({"--headless", "--frames", "9", "--cohort", "random"}).options.cohort, "random");
  EXPECT_FALSE(Parse({"--headless", "--frames", "9"}).options.cohort.has_value()) << "the kept cohort is used";
}

TEST(CommandLineTest, VersionPrintsTheVersionAndExitsZero) {
  CommandLine c = Parse({"--version"});
  EXPECT_EQ(c.kind, CommandLine::Kind::Exit);
  EXPECT_EQ(c.exitStatus, 0);
  // Text asked for goes to out with status 0; complaints go to err. The macro is wrapped in a
  // std::string so that the newline can be appended.
  EXPECT_EQ(c.out, std::string(SNAKE_VERSION_LINE) + "\n");
}

TEST(CommandLineTest, HelpPrintsUsageAndExitsZero) {
  CommandLine c = Parse({"--help"});
  EXPECT_EQ(c.kind, CommandLine::Kind::Exit);
  EXPECT_EQ(c.exitStatus, 0);
  // Only fragments of the usage text are checked, so the rest can be reworded freely, but these
  // two must stay letter for letter.
  EXPECT_NE(c.out.find("--dump FRAME:FILE.json"), std::string::npos);
  EXPECT_NE(c.out.find("snake store list|get KEY|set KEY int|float VALUE"), std::string::npos);
}

// One rejected command line, without the program name. The message is a piece that must occur
// somewhere in err, not the whole text, so a row can be as loose as "--fps" or spell out the full
// reason.
struct BadArguments {
  std::vector<const char*> args;
  const char* message;
};

// Many rows carry --frames 9 so that the missing run length is not what gets reported. Several sit
// on a limit: "0x100" is width 0 by height 100, not a hexadecimal number; 1e60 fits a double but
// not a float, whose largest value is about 3.4e38; a dump at frame 60 lies beyond a run of 9. The
// double colon after "5:" is the argument's own colon followed by the message's.
const BadArguments kBad[] = {
    {{"--headless", "--frames", "-3"}, "--frames -3: expected a whole number of frames, 0 or more"},
    {{"--headless", "--frames", "ten"}, "--frames ten: expected a whole number of frames"},
    {{"--headless", "--frames", "1.5"}, "--frames 1.5: expected a whole number of frames"},
    {{"--headless", "--seconds", "-1"}, "--seconds -1: expected a number of seconds, 0 or more"},
    {{"--headless", "--seconds", "inf"}, "--seconds inf: expected a number of seconds"},
    {{"--headless", "--frames", "5", "--seconds", "1"}, "excludes"},
    {{"--headless", "--frames", "9", "--dump", "60d.json"}, "--dump 60d.json: expected FRAME:FILE"},
    {{"--headless", "--frames", "9", "--dump", "x:d.json"}, "--dump x:d.json: expected FRAME:FILE"},
    {{"--headless", "--frames", "9", "--dump", "-1:d.json"}, "--dump -1:d.json: expected FRAME:FILE"},
    {{"--headless", "--frames", "9", "--dump", "5:"}, "--dump 5:: expected FRAME:FILE"},
    {{"--headless", "--frames", "9", "--dump", "60:d.json"}, "--dump 60:d.json: frame 60 is past the end of the run (9 frames)"},
    {{"--headless", "--frames", "9", "--screenshot", "a.png"}, "--screenshot a.png: expected FRAME:FILE"},
    {{"--headless", "--frames", "9", "--size", "720"}, "--size 720: expected WIDTHxHEIGHT"},
    {{"--headless", "--frames", "9", "--size", "0x100"}, "--size 0x100: expected WIDTHxHEIGHT"},
    {{"--headless", "--frames", "9", "--size", "20000x100"}, "--size 20000x100: expected WIDTHxHEIGHT"},
    {{"--headless", "--frames", "9", "--render-scale", "0.4"}, "--render-scale 0.4: expected a share of the screen from 0.5 to 1"},
    {{"--headless", "--frames", "9", "--render-scale", "1.5"}, "--render-scale 1.5: expected a share"},
    {{"--headless", "--frames", "9", "--render-scale", "half"}, "--render-scale half: expected a share"},
    {{"--headless", "--frames", "9", "--seed", "-4"}, "--seed -4: expected a whole number"},
    {{"--headless", "--frames", "9", "--language", "english!"}, "--language english!: expected a language tag"},
    {{"--headless", "--frames", "9", "--language", "zh-"}, "--language zh-: expected a language tag"},
    {{"--headless", "--frames", "9", "--keep-cohort"}, "--keep-cohort requires --cohort"},
    {{"--headless", "--frames", "9", "--record", "r.script"}, "--record records a windowed session"},
    {{"--headless"}, "--headless needs --frames, --seconds or a --script that ends with quit"},
    {{"--headless", "--frames", "9", "--fps", "30"}, "--fps"},
    {{"--headless", "--frames", "9", "extra"}, "extra"},
    {{"store"}, "A subcommand is required"},
    {{"store", "get"}, "KEY is required"},
    {{"store", "set", "Gold", "int"}, "VALUE is required"},
    {{"store", "set", "Gold", "int", "4.5"}, "store set Gold int 4.5: expected a whole number from -2147483648 to 2147483647"},
    {{"store", "set", "Gold", "int", "99999999999"}, "store set Gold int 99999999999: expected a whole number"},
    {{"store", "set", "Gold", "float", "1e60"}, "store set Gold float 1e60: expected a finite number"},
    {{"store", "set", "Gold", "text", "x"}, "store set Gold text: expected the kind int or float"},
    {{"--headless", "store", "list"}, "snake store does not take --headless"},
    {{"--headless", "--monkey", "4"}, "--monkey plays headless for --frames or --seconds"},
    {{"--monkey", "4", "--seconds", "9"}, "--monkey plays headless for --frames or --seconds"},
    {{"--headless", "--monkey", "4", "--seconds", "9", "--script", "a.script"}, "without a --script"},
    {{"--headless", "--monkey", "four", "--seconds", "9"}, "--seed four: expected a whole number"},
};

TEST(CommandLineTest, TheMonkeyTakesItsSeed) {
  CommandLine c = Parse({"--headless", "--monkey", "77", "--seconds", "30"});
  ASSERT_EQ(c.kind, CommandLine::Kind::Run) << c.err;
  // The number lands in monkeySeed. The run needs both --headless and a length; the table holds
  // the refused combinations.
  EXPECT_EQ(c.options.monkeySeed, 77u);
  EXPECT_EQ(c.options.seconds, 30.0);
}

class BadArgumentsTest : public ::testing::TestWithParam<BadArguments> {};

TEST_P(BadArgumentsTest, ExitTwoWithAClearMessage) {
  const BadArguments& b = GetParam();
  // Built by hand because Parse takes an initializer list, which cannot be made from a vector.
  std::vector<const char*> argv = {"snake"};
  argv.insert(argv.end(), b.args.begin(), b.args.end());
  CommandLine c = ParseCommandLine(static_cast<int>(argv.size()), argv.data());
  EXPECT_EQ(c.kind, CommandLine::Kind::Exit);
  EXPECT_EQ(c.exitStatus, kExitBadArguments);
  EXPECT_NE(c.err.find(b.message), std::string::npos) << c.err;
  // rfind with position 0 can match only at the very start, so this is a prefix test: an error has
  // to open with the program's name.
  EXPECT_EQ(c.err.rfind("snake: ", 0), 0u) << c.err;
}

// Without a name generator the cases are numbered by their place in kBad, so a row put in the
// middle renumbers those after it.
INSTANTIATE_TEST_SUITE_P(Table, BadArgumentsTest, ::testing::ValuesIn(kBad));

TEST(CommandLineTest, StoreCommands) {
  // --store is tried in three places: after the subcommand's arguments here, before the word
  // store, and between store and list. Each time the path must reach store.storePath.
  CommandLine set = Parse({"store", "set", "Skin1", "float", "0.25", "--store", "s.db"});
  ASSERT_EQ(set.kind, CommandLine::Kind::Store) << set.err;
  EXPECT_EQ(set.store.action, StoreCommand::Action::Set);
  EXPECT_EQ(set.store.key, "Skin1");
  EXPECT_EQ(set.store.kind, StoreCommand::Kind::Float);
  EXPECT_EQ(set.store.floatValue, 0.25f);
  EXPECT_EQ(set.store.storePath, "s.db");

  // A value with a leading dash must be read as the number, not as an unknown option.
  CommandLine negative = Parse({"store", "set", "Gold", "int", "-5"});
  ASSERT_EQ(negative.kind, CommandLine::Kind::Store) << negative.err;
  EXPECT_EQ(negative.store.intValue, -5);

  CommandLine get = Parse({"--store", "p.db", "store", "get", "Gold"});
  ASSERT_EQ(get.kind, CommandLine::Kind::Store) << get.err;
  EXPECT_EQ(get.store.action, StoreCommand::Action::Get);
  EXPECT_EQ(get.store.storePath, "p.db");

  CommandLine list = Parse({"store", "--store", "q.db", "list"});
  ASSERT_EQ(list.kind, CommandLine::Kind::Store) << list.err;
  EXPECT_EQ(list.store.action, StoreCommand::Action::List);
  EXPECT_EQ(list.store.storePath, "q.db");
}

}  // namespace
}  // namespace snake
