// The built programs end to end: the game's store command, bad arguments and what a newcomer
// meets at the command line (the content found from any folder, no display, unknown cohorts and
// languages, script mistakes), and headless runs of the demo content (through the engine's demo
// program, the same command line over the demo's components) writing the event log and scene dumps.
#include "program_fixture.h"

namespace snake::testing {
namespace {

// Starts the built executables as child processes and judges them by exit status, stdout, stderr
// and the files they leave. Relative names such as s.db or e.jsonl land in the fixture's dir_,
// where ReadFile, Events, EventsNamed and Messages pick them up once the run is over. The tests
// expect status 0 for a good run, 2 for arguments or a script that cannot be used, and 1 for
// failures such as broken content or a key that is not stored. Runs in one test that name the same
// store share its settings, so their order can matter.
const std::string kDemo = std::string(SNAKE_SOURCE_DIR) + "/tests/fixtures/demo";
// The child runs in another folder, so SNAKE_SOURCE_DIR has to be absolute for this path and the
// one above to resolve there.
const std::string kGame = std::string(SNAKE_SOURCE_DIR) + "/content";

// Snake suits tests of the shipped game and its store command. Demo is needed to run kDemo, since
// the game's binary stops at its DemoSpinner component.
class SnakeCliTest : public ProgramFixture {
 protected:
  // Runs the game's program in the temporary folder.
  Outcome Snake(const std::vector<std::string>& args) { return Run(SNAKE_BINARY, args); }
  // Runs the engine's demo program, the same command line over the demo's components.
  Outcome Demo(const std::vector<std::string>& args) { return Run(SNAKE_DEMO_BINARY, args); }
};

TEST_F(SnakeCliTest, StoreSetThenGetPrintsTheValue) {
  Outcome set = Snake({"store", "set", "Gold", "int", "42", "--store", "s.db"});
  // Fatal, because the get below means nothing unless the set succeeded.
  ASSERT_EQ(set.status, 0) << set.err;
  EXPECT_EQ(set.out, "");
  Outcome get = Snake({"store", "get", "Gold", "--store", "s.db"});
  EXPECT_EQ(get.status, 0) << get.err;
  EXPECT_EQ(get.out, "42\n");
}

TEST_F(SnakeCliTest, StoreKeepsKindsAndOddKeys) {
  ASSERT_EQ(Snake({"store", "set", "Skin1", "float", "0.25", "--store", "s.db"}).status, 0);
  ASSERT_EQ(Snake({"store", "set", "Skin0", "float", "1", "--store", "s.db"}).status, 0);
  // The quote in this key would end a string literal if the key were pasted into SQL. It has to
  // come back whole from the listing, with the other two rows still there.
  ASSERT_EQ(Snake({"store", "set", "x'); DROP TABLE settings; --", "int", "-7", "--store", "s.db"}).status, 0);
  EXPECT_EQ(Snake({"store", "get", "Skin1", "--store", "s.db"}).out, "0.25\n");
  Outcome list = Snake({"store", "list", "--store", "s.db"});
  EXPECT_EQ(list.status, 0) << list.err;
  // Skin1 was stored before Skin0 yet is listed after it: the order follows the key, not the
  // insertion. A float keeps its point, so 1 is listed as 1.0, while the int stays -7.
  EXPECT_EQ(list.out, "Skin0\tfloat\t1.0\nSkin1\tfloat\t0.25\nx'); DROP TABLE settings; --\tint\t-7\n");
}

TEST_F(SnakeCliTest, StoreGetOfAMissingKeyOrStoreIsAnError) {
  Outcome noStore = Snake({"store", "get", "Gold", "--store", "none.db"});
  EXPECT_EQ(noStore.status, 1);
  EXPECT_NE(noStore.err.find("no settings store at none.db"), std::string::npos) << noStore.err;
  // A failed read must not leave an empty store behind, or the next get would complain about the
  // key instead of the missing store.
  EXPECT_FALSE(fs::exists(dir_ / "none.db"));
  // Creates the store, so that the next get fails on the key and not on the file.
  ASSERT_EQ(Snake({"store", "set", "Gold", "int", "1", "--store", "s.db"}).status, 0);
  Outcome noKey = Snake({"store", "get", "Level", "--store", "s.db"});
  EXPECT_EQ(noKey.status, 1);
  EXPECT_NE(noKey.err.find("no key \"Level\""), std::string::npos) << noKey.err;
}

TEST_F(SnakeCliTest, BadArgumentsExitTwoWithAMessage) {
  Outcome frames = Snake({"--headless", "--frames", "-3"});
  EXPECT_EQ(frames.status, 2);
  EXPECT_NE(frames.err.find("--frames -3: expected a whole number of frames, 0 or more"), std::string::npos) << frames.err;

  // "60d.json" has no colon, so there is no frame to split from a file name.
  Outcome dump = Snake({"--headless", "--frames", "10", "--dump", "60d.json"});
  EXPECT_EQ(dump.status, 2);
  EXPECT_NE(dump.err.find("--dump 60d.json: expected FRAME:FILE"), std::string::npos) << dump.err;

  Outcome script = Snake({"--headless", "--content", kDemo, "--frames", "10", "--script", "missing.script"});
  EXPECT_EQ(script.status, 2);
  EXPECT_NE(script.err.find("missing.script: cannot read the script file"), std::string::npos) << script.err;

  // The first line is valid, which makes the 2 in the message a real line number. The game's
  // binary cannot load the demo scene and would end with status 1, so status 2 also means the
  // script's error comes out ahead of the scene's.
  WriteFile(dir_ / "bad.script", "at 0 joystick 0 1\nat 1 jumpp\n");
  Outcome badLine = Snake({"--headless", "--content", kDemo, "--frames", "10", "--script", "bad.script"});
  EXPECT_EQ(badLine.status, 2);
  EXPECT_NE(badLine.err.find("bad.script:2: unknown command 'jumpp'"), std::string::npos) << badLine.err;

  Outcome content = Snake({"--headless", "--frames", "10", "--content", "nowhere"});
  EXPECT_EQ(content.status, 2);
  EXPECT_NE(content.err.find("--content nowhere: no such folder"), std::string::npos) << content.err;

  // "many" does not fit the kind int named before it, and the message quotes the command back.
  Outcome set = Snake({"store", "set", "Gold", "int", "many"});
  EXPECT_EQ(set.status, 2);
  EXPECT_NE(set.err.find("store set Gold int many"), std::string::npos) << set.err;
}

TEST_F(SnakeCliTest, HelpExitsZero) {
  Outcome help = Snake({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("--headless"), std::string::npos);
}

TEST_F(SnakeCliTest, TheGameKnowsNoneOfTheDemosComponents) {
  Outcome run = Snake({"--headless", "--content", kDemo, "--frames", "5", "--store", "s.db"});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("unknown component type 'DemoSpinner'"), std::string::npos) << run.err;
}

TEST_F(SnakeCliTest, HeadlessDemoWritesTheEventLogAndTheDump) {
  // Two seconds of game time at 60 frames a second: long enough for the reload one second in, with
  // the dump taken at frame 60.
  Outcome run = Demo({"--headless", "--content", kDemo, "--frames", "120", "--events", "e.jsonl", "--dump", "60:d.json",
                   "--store", "s.db"});
  ASSERT_EQ(run.status, 0) << run.err;

  std::vector<Json> events = Events("e.jsonl");
  // Fatal, since front() further down is undefined on an empty vector.
  ASSERT_FALSE(events.empty());
  for (const Json& e : events) {
    // contains has to come first in these checks, so that a missing key fails the assertion
    // instead of being indexed.
    ASSERT_TRUE(e.contains("t") && e["t"].is_number()) << e;
    ASSERT_TRUE(e.contains("frame") && e["frame"].is_number_integer()) << e;
    ASSERT_TRUE(e.contains("event") && e["event"].is_string()) << e;
    EXPECT_LE(e["frame"].get<int>(), 120);
  }
  EXPECT_EQ(events.front()["event"], "scene_loaded");
  EXPECT_EQ(events.front()["frame"], 0);
  // The demo reloads its scene once, a second in.
  int loads = 0;
  // The comparison yields a bool, which adds 1 for a match: one load at the start and one for the
  // reload make 2.
  for (const Json& e : events) loads += e["event"] == "scene_loaded";
  EXPECT_EQ(loads, 2);

  Json dump = Json::parse(ReadFile(dir_ / "d.json"));
  EXPECT_EQ(dump["frame"], 60);
  ASSERT_TRUE(dump["statics"].is_object());
  ASSERT_TRUE(dump["objects"].is_array());
  ASSERT_FALSE(dump["objects"].empty());
  // The spinner checks sit inside a condition, so a dump without /Spinner would skip them and
  // pass; this flag turns that into a failure.
  bool sawSpinner = false;
  for (const Json& o : dump["objects"]) {
    for (const char* key : {"path", "name", "active", "layer", "position", "rotation", "components"})
      ASSERT_TRUE(o.contains(key)) << key << " missing in " << o;
    EXPECT_TRUE(o["path"].is_string());
    EXPECT_TRUE(o["active"].is_boolean());
    EXPECT_TRUE(o["layer"].is_number_integer());
    EXPECT_EQ(o["position"].size(), 3u);
    EXPECT_EQ(o["rotation"].size(), 3u);
    for (const Json& c : o["components"]) {
      ASSERT_TRUE(c.contains("type") && c.contains("enabled") && c.contains("fields")) << c;
      EXPECT_TRUE(c["fields"].is_object());
    }
    if (o["path"] == "/Spinner") {
      sawSpinner = true;
      // Looks at index 0, so the spinner has to stay the first component of its object in the demo
      // scene.
      EXPECT_EQ(o["components"][0]["type"], "DemoSpinner");
      EXPECT_EQ(o["components"][0]["fields"]["degreesPerSecond"], 90.0);
    }
  }
  EXPECT_TRUE(sawSpinner);
}

TEST_F(SnakeCliTest, ScriptQuitEndsTheRunAndFrameZeroIsTheLoadedScene) {
  // No --frames is given below, so this quit is what bounds the run.
  WriteFile(dir_ / "q.script", "# stop early\nframe 30 quit\n");
  // --dump may be repeated. Frame 0 is written before a frame has run, and frame 30 is still
  // written although the script quits on it.
  Outcome run = Demo({"--headless", "--content", kDemo, "--script", "q.script", "--events", "e.jsonl", "--dump",
                   "0:first.json", "--dump", "30:last.json", "--store", "s.db"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(Json::parse(ReadFile(dir_ / "first.json"))["frame"], 0);
  EXPECT_EQ(Json::parse(ReadFile(dir_ / "last.json"))["frame"], 30);
  for (const Json& e : Events("e.jsonl")) EXPECT_LE(e["frame"].get<int>(), 30) << e;
}

TEST_F(SnakeCliTest, DumpNeverReachedIsAnError) {
  WriteFile(dir_ / "q.script", "frame 30 quit\n");
  // The quit at frame 30 comes before the dump at 90, so the file cannot be written. The run
  // itself went well, but the status must still be 1.
  Outcome run = Demo({"--headless", "--content", kDemo, "--script", "q.script", "--dump", "90:late.json", "--store",
                   "s.db"});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("--dump 90:late.json: the run ended at frame 30, before it"), std::string::npos) << run.err;
}

TEST_F(SnakeCliTest, ScriptCommandsThatMissTheirTargetAreLoggedWithTheirLine) {
  WriteFile(dir_ / "s.script", "at 0 joystick 1 0\nframe 5 key nosuchkey down\nframe 6 press /Canvas/Play\n"
                               "frame 7 joystick 0 1\nframe 10 quit\n");
  Outcome run = Demo({"--headless", "--content", kDemo, "--script", "s.script", "--events", "e.jsonl", "--store", "s.db"});
  EXPECT_EQ(run.status, 1) << "a press of nothing is a mistake in the script";
  EXPECT_NE(run.err.find("s.script:3: press /Canvas/Play: no object has that path"), std::string::npos) << run.err;
  std::vector<std::string> errors = Messages("e.jsonl", "error");
  // Fatal, because the next two checks index both entries.
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_EQ(errors[0], "s.script:2: key: refused by the input service (unknown key nosuchkey)");
  EXPECT_EQ(errors[1], "s.script:3: press /Canvas/Play: no object has that path; the run stops");
  for (const Json& e : Events("e.jsonl")) EXPECT_LE(e["frame"].get<int>(), 6) << "nothing runs after it: " << e;
}

// A button that is there but cannot be pressed now is the game's state: logged, and the run goes on.
TEST_F(SnakeCliTest, APressOfAHiddenButtonIsLoggedWithTheReasonAndTheRunGoesOn) {
  // The refused press comes at frame 5 and the joystick at 0.5 s, frame 30, so a level that starts
  // proves the script went on after the refusal.
  WriteFile(dir_ / "s.script", "frame 5 press /Canvas/InGame/SkipBtnInGame\nat 0.5 joystick 1 0\nat 1 quit\n");
  Outcome run = Snake({"--headless", "--content", kGame, "--script", "s.script", "--events", "e.jsonl", "--store", "s.db"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(Messages("e.jsonl", "error").empty()) << run.err;
  // A refusal is a warning, which the event log files under "log" and not under "error"; the check
  // above relies on that split.
  std::vector<Json> logs = EventsNamed("e.jsonl", "log");
  bool warned = false;
  for (const Json& e : logs)
    warned = warned || e["message"] == "s.script:1: press /Canvas/InGame/SkipBtnInGame: not pressed, the button is hidden";
  EXPECT_TRUE(warned) << run.err;
  EXPECT_EQ(EventsNamed("e.jsonl", "level_started").size(), 1u) << "the lines after it still run";
}

// --seconds is game time: the 5 s of a watched video do not count, so later lines still run.
TEST_F(SnakeCliTest, SecondsCountGameTimeSoAWatchedVideoLeavesTheRestOfTheScript) {
  // The first line chooses how the ad will end and must come before the press that asks for it. If
  // the 5 s video counted, the press at 0.5 s would carry time past the 2 s limit and the joystick
  // line at 1.5 s would not run.
  WriteFile(dir_ / "s.script", "at 0 ad watch\nat 0.5 press /Canvas/Menu/PanelBuyNormal/NormalBuyBtnAd\n"
                               "at 1.5 joystick 1 0\n");
  Outcome run = Snake({"--headless", "--content", kGame, "--script", "s.script", "--seconds", "2", "--events", "e.jsonl",
                       "--store", "s.db"});
  ASSERT_EQ(run.status, 0) << run.err;
  std::vector<Json> videos = EventsNamed("e.jsonl", "rewarded");
  ASSERT_EQ(videos.size(), 2u);
  EXPECT_EQ(videos[1]["outcome"], "watched");
  // "clock" runs on during the video while "t" does not, so the length of the video shows in
  // "clock".
  EXPECT_GT(videos[1]["clock"].get<double>() - videos[0]["clock"].get<double>(), 4.9) << "a 5 s video";
  std::vector<Json> started = EventsNamed("e.jsonl", "level_started");
  ASSERT_EQ(started.size(), 1u) << "the joystick line at 1.5 s ran";
  // The tolerance of 0.05 s is three frames at 60 a second, as a command arrives on a frame and
  // not at an exact time.
  EXPECT_NEAR(started[0]["t"].get<double>(), 1.5, 0.05);
  // The small margin absorbs rounding in the summed frame times.
  EXPECT_LE(Events("e.jsonl").back()["t"].get<double>(), 2.0 + 1e-6);
}

TEST_F(SnakeCliTest, TheEmptyCohortIsTheDefaultOneAndAnUnknownOneIsNamedInAWarning) {
  Outcome empty = Snake({"--headless", "--content", kGame, "--cohort", "", "--frames", "5", "--events", "e.jsonl",
                         "--store", "s.db"});
  ASSERT_EQ(empty.status, 0) << empty.err;
  EXPECT_TRUE(Messages("e.jsonl", "error").empty());
  // Warnings are a field on "log" events, so the check for errors above would miss one.
  for (const Json& e : EventsNamed("e.jsonl", "log")) EXPECT_FALSE(e.contains("warning")) << e;

  // Differs from the known "OldControl" in case alone, so this also pins down that cohort names
  // are matched with their case.
  Outcome unknown = Snake({"--headless", "--content", kGame, "--cohort", "oldcontrol", "--frames", "5", "--events",
                           "u.jsonl", "--store", "s.db"});
  ASSERT_EQ(unknown.status, 0) << unknown.err;
  int warnings = 0;
  for (const Json& e : EventsNamed("u.jsonl", "log")) {
    if (!e.contains("warning")) continue;
    ++warnings;
    const std::string message = e["message"];
    EXPECT_NE(message.find("cohort \"oldcontrol\" is not one the game knows"), std::string::npos) << message;
    EXPECT_NE(message.find("default cohort"), std::string::npos) << message;
    for (const char* known : {"\"OldControl\"", "\"AdFS\"", "\"starFever_newIncremental\"", "\"Skins\""})
      EXPECT_NE(message.find(known), std::string::npos) << known << " in " << message;
  }
  // Five frames ran, so a warning repeated on each frame would show up here as more than one.
  EXPECT_EQ(warnings, 1);
  EXPECT_NE(unknown.err.find("warning: cohort \"oldcontrol\""), std::string::npos) << unknown.err;
}

TEST_F(SnakeCliTest, ALanguageWithoutTextsIsShownInEnglishWithAWarning) {
  Outcome french = Snake({"--headless", "--content", kGame, "--language", "fr", "--frames", "3", "--events", "e.jsonl",
                          "--store", "s.db"});
  ASSERT_EQ(french.status, 0) << french.err;
  std::vector<std::string> logs = Messages("e.jsonl", "log");
  ASSERT_FALSE(logs.empty());
  // The language warning must be the first log entry; a message logged ahead of it would break
  // this check.
  EXPECT_EQ(logs[0], "--language fr: the game has no texts in this language and shows English ones "
                     "(en, zh, zh-Hans, zh-Hant, ja)");
  // "en-GB" is not in the list of languages but is served by "en" without a warning; "ja" and
  // "zh-Hant" are listed as they stand.
  for (const char* known : {"en-GB", "ja", "zh-Hant"}) {
    Outcome run = Snake({"--headless", "--content", kGame, "--language", known, "--frames", "3", "--events",
                         "k.jsonl", "--store", "s.db"});
    ASSERT_EQ(run.status, 0) << run.err;
    for (const Json& e : EventsNamed("k.jsonl", "log")) EXPECT_FALSE(e.contains("warning")) << known << ": " << e;
  }
}

// A window asked for where no display can show one: a clear message, status 1, no endless
// invisible run (hence the timeout).
TEST_F(SnakeCliTest, NoDisplayIsAnErrorNamingHeadless) {
  // env -u drops both display variables for the child alone, so tests started from a desktop
  // session do not give it a window. If timeout has to stop the program it exits with 124, which
  // fails the status check below.
  Outcome run = Run(SNAKE_BINARY, {"--content", kGame, "--store", "s.db"},
                    "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER= timeout 60");
  EXPECT_EQ(run.status, 1) << run.err;
  EXPECT_NE(run.err.find("no display to open a window on"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("--headless"), std::string::npos) << run.err;
}

// The built game finds the content beside it from any folder; a copy that has none says where it
// looked.
TEST_F(SnakeCliTest, TheContentIsFoundBesideTheExecutableOrTheMessageSaysWhereItLooked) {
  WriteFile(dir_ / "q.script", "frame 3 quit\n");
  // Passes no --content, so the program has to find the folder by itself although it runs in dir_.
  Outcome built = Snake({"--headless", "--script", "q.script", "--events", "e.jsonl", "--store", "s.db"});
  ASSERT_EQ(built.status, 0) << built.err;
  EXPECT_EQ(EventsNamed("e.jsonl", "level_loaded").size(), 1u) << "the game's own content, not the demo's";

  fs::create_directories(dir_ / "alone" / "bin");
  // The copy takes the binary without its content. The lookup starts from the executable, so the
  // message must name bin/content beside it and share/snake one level up.
  fs::copy_file(SNAKE_BINARY, dir_ / "alone" / "bin" / "snake");
  Outcome alone = Run((dir_ / "alone" / "bin" / "snake").string(), {"--headless", "--frames", "3", "--store", "s.db"});
  // Status 1 and not 2: the arguments are fine, unlike a --content that names no folder.
  EXPECT_EQ(alone.status, 1);
  // Paths are compared as text, so symbolic links in the temporary folder's path must be resolved
  // first.
  const fs::path root = fs::canonical(dir_ / "alone");
  EXPECT_NE(alone.err.find((root / "bin" / "content").string()), std::string::npos) << alone.err;
  EXPECT_NE(alone.err.find((root / "share" / "snake").string()), std::string::npos) << alone.err;
  EXPECT_NE(alone.err.find("--content DIR"), std::string::npos) << alone.err;
}

TEST_F(SnakeCliTest, VersionPrintsTheVersion) {
  Outcome version = Snake({"--version"});
  EXPECT_EQ(version.status, 0);
  // Compares the whole of stdout, so a line printed before or after the version fails the test.
  EXPECT_EQ(version.out, std::string(SNAKE_VERSION_LINE) + "\n");
}

TEST_F(SnakeCliTest, SameSeedAndScriptGiveTheSameEventLog) {
  WriteFile(dir_ / "s.script", "at 0.5 joystick 0.5 0\nat 1.5 quit\n");
  // "--events" has to stay last: the file name pushed onto each copy below becomes its value.
  std::vector<std::string> common = {"--headless", "--content", kDemo, "--script", "s.script", "--seed", "7",
                                     "--store", "s.db", "--events"};
  auto a = common, b = common;
  a.push_back("a.jsonl");
  b.push_back("b.jsonl");
  ASSERT_EQ(Demo(a).status, 0);
  ASSERT_EQ(Demo(b).status, 0);
  // Compared byte for byte, so a wall-clock time or the name of the log file written into an event
  // would break this. The runs also share s.db, so what the first one stores must not change the
  // second.
  EXPECT_EQ(ReadFile(dir_ / "a.jsonl"), ReadFile(dir_ / "b.jsonl"));
}

TEST_F(SnakeCliTest, BadContentIsAnErrorWithTheMessageOnStderr) {
  fs::create_directory(dir_ / "broken");
  // Well-formed JSON with a number where a name belongs, so the scene reader has to refuse it and
  // not the JSON parser.
  WriteFile(dir_ / "broken" / "scene.json", "{ \"objects\": [ { \"name\": 5 } ] }");
  Outcome run = Snake({"--headless", "--content", "broken", "--frames", "5", "--events", "e.jsonl", "--store", "s.db"});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("scene.json"), std::string::npos) << run.err;
  bool logged = false;
  // The failure must reach the event log as well as stderr, so the log has to be open before the
  // content is loaded.
  for (const Json& e : Events("e.jsonl")) logged = logged || e["event"] == "error";
  EXPECT_TRUE(logged);
}

TEST_F(SnakeCliTest, UnwritableStoreFolderIsAnErrorAtStart) {
  // A plain file takes the name the store's folder would need, so creating that folder fails.
  WriteFile(dir_ / "plain", "x");
  Outcome run = Demo({"--headless", "--content", kDemo, "--frames", "5", "--store", "plain/settings.db"});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("cannot create the folder plain for the settings store"), std::string::npos) << run.err;
}

TEST_F(SnakeCliTest, DamagedStoreIsReportedInTheEventLogAndTheGameGoesOn) {
  // Text in place of a database. The damage has to be the first event, ahead of scene_loaded, and
  // must not change the exit status.
  WriteFile(dir_ / "s.db", "not a database");
  Outcome run = Demo({"--headless", "--content", kDemo, "--frames", "5", "--events", "e.jsonl", "--store", "s.db"});
  EXPECT_EQ(run.status, 0) << run.err;
  std::vector<Json> events = Events("e.jsonl");
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.front()["event"], "error");
  EXPECT_NE(events.front()["message"].get<std::string>().find("is damaged"), std::string::npos);
  // The damaged file is kept under a new name and not thrown away. rfind with position 0 tests for
  // a prefix, so names that start with "s.damaged-" are counted, and exactly one is expected.
  int kept = 0;
  for (const auto& e : fs::directory_iterator(dir_))
    kept += e.path().filename().string().rfind("s.damaged-", 0) == 0;
  EXPECT_EQ(kept, 1);
}

// The seeded random player on the shipped game finds a way on throughout; on content that offers
// the player nothing (the engine's demo has no button and no game), its detector fails the run.
TEST_F(SnakeCliTest, TheMonkeyPlaysTheGameAndCatchesASoftLock) {
  // The seed is fixed, so the play can be repeated when this fails. A change to the game can still
  // lead the same seed down another path.
  Outcome play = Snake({"--headless", "--monkey", "5", "--seconds", "120", "--content", kGame, "--store", "g.db"});
  EXPECT_EQ(play.status, 0) << play.err;
  EXPECT_NE(play.out.find("monkey: seed 5, "), std::string::npos) << play.out;
  EXPECT_NE(play.out.find("no soft-lock"), std::string::npos) << play.out;

  // The detector needs 30 s with no way on, which is frame 1800 at 60 a second. The 40 s limit,
  // 2400 frames, leaves room for it to strike before the run would end anyway.
  Outcome stuck = Demo({"--headless", "--monkey", "5", "--seconds", "40", "--content", kDemo, "--store", "d.db"});
  EXPECT_EQ(stuck.status, 1);
  EXPECT_NE(stuck.err.find("monkey: soft-lock at frame 1800: for 30 s"), std::string::npos) << stuck.err;
  EXPECT_NE(stuck.out.find("SOFT-LOCKED"), std::string::npos) << stuck.out;
}

}  // namespace
}  // namespace snake::testing
