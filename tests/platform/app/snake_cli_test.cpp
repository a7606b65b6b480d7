// The built `snake` program end to end: the store command, bad arguments, and headless runs of the
// demo content writing the event log and scene dumps.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "snake_process.h"

namespace snake {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

const std::string kDemo = std::string(SNAKE_SOURCE_DIR) + "/tests/fixtures/demo";

using process::Outcome;
using process::ReadFile;
using process::WriteFile;

class SnakeCliTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "snake-cli-test-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  // Runs snake in the temporary folder.
  Outcome Snake(const std::vector<std::string>& args) { return process::RunSnake(dir_, args); }

  std::vector<Json> Events(const std::string& file) {
    std::vector<Json> events;
    std::istringstream lines(ReadFile(dir_ / file));
    std::string line;
    while (std::getline(lines, line)) events.push_back(Json::parse(line));
    return events;
  }

  fs::path dir_;
};

TEST_F(SnakeCliTest, StoreSetThenGetPrintsTheValue) {
  Outcome set = Snake({"store", "set", "Gold", "int", "42", "--store", "s.db"});
  ASSERT_EQ(set.status, 0) << set.err;
  EXPECT_EQ(set.out, "");
  Outcome get = Snake({"store", "get", "Gold", "--store", "s.db"});
  EXPECT_EQ(get.status, 0) << get.err;
  EXPECT_EQ(get.out, "42\n");
}

TEST_F(SnakeCliTest, StoreKeepsKindsAndOddKeys) {
  ASSERT_EQ(Snake({"store", "set", "Skin1", "float", "0.25", "--store", "s.db"}).status, 0);
  ASSERT_EQ(Snake({"store", "set", "Skin0", "float", "1", "--store", "s.db"}).status, 0);
  ASSERT_EQ(Snake({"store", "set", "x'); DROP TABLE settings; --", "int", "-7", "--store", "s.db"}).status, 0);
  EXPECT_EQ(Snake({"store", "get", "Skin1", "--store", "s.db"}).out, "0.25\n");
  Outcome list = Snake({"store", "list", "--store", "s.db"});
  EXPECT_EQ(list.status, 0) << list.err;
  EXPECT_EQ(list.out, "Skin0\tfloat\t1.0\nSkin1\tfloat\t0.25\nx'); DROP TABLE settings; --\tint\t-7\n");
}

TEST_F(SnakeCliTest, StoreGetOfAMissingKeyOrStoreIsAnError) {
  Outcome noStore = Snake({"store", "get", "Gold", "--store", "none.db"});
  EXPECT_EQ(noStore.status, 1);
  EXPECT_NE(noStore.err.find("no settings store at none.db"), std::string::npos) << noStore.err;
  EXPECT_FALSE(fs::exists(dir_ / "none.db"));
  ASSERT_EQ(Snake({"store", "set", "Gold", "int", "1", "--store", "s.db"}).status, 0);
  Outcome noKey = Snake({"store", "get", "Level", "--store", "s.db"});
  EXPECT_EQ(noKey.status, 1);
  EXPECT_NE(noKey.err.find("no key \"Level\""), std::string::npos) << noKey.err;
}

TEST_F(SnakeCliTest, BadArgumentsExitTwoWithAMessage) {
  Outcome frames = Snake({"--headless", "--frames", "-3"});
  EXPECT_EQ(frames.status, 2);
  EXPECT_NE(frames.err.find("--frames -3: expected a whole number of frames, 0 or more"), std::string::npos) << frames.err;

  Outcome dump = Snake({"--headless", "--frames", "10", "--dump", "60d.json"});
  EXPECT_EQ(dump.status, 2);
  EXPECT_NE(dump.err.find("--dump 60d.json: expected FRAME:FILE"), std::string::npos) << dump.err;

  Outcome script = Snake({"--headless", "--content", kDemo, "--frames", "10", "--script", "missing.script"});
  EXPECT_EQ(script.status, 2);
  EXPECT_NE(script.err.find("missing.script: cannot read the script file"), std::string::npos) << script.err;

  WriteFile(dir_ / "bad.script", "at 0 joystick 0 1\nat 1 jumpp\n");
  Outcome badLine = Snake({"--headless", "--content", kDemo, "--frames", "10", "--script", "bad.script"});
  EXPECT_EQ(badLine.status, 2);
  EXPECT_NE(badLine.err.find("bad.script:2: unknown command 'jumpp'"), std::string::npos) << badLine.err;

  Outcome content = Snake({"--headless", "--frames", "10", "--content", "nowhere"});
  EXPECT_EQ(content.status, 2);
  EXPECT_NE(content.err.find("--content nowhere: no such folder"), std::string::npos) << content.err;

  Outcome set = Snake({"store", "set", "Gold", "int", "many"});
  EXPECT_EQ(set.status, 2);
  EXPECT_NE(set.err.find("store set Gold int many"), std::string::npos) << set.err;
}

TEST_F(SnakeCliTest, HelpExitsZero) {
  Outcome help = Snake({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("--headless"), std::string::npos);
}

TEST_F(SnakeCliTest, HeadlessDemoWritesTheEventLogAndTheDump) {
  Outcome run = Snake({"--headless", "--content", kDemo, "--frames", "120", "--events", "e.jsonl", "--dump", "60:d.json",
                   "--store", "s.db"});
  ASSERT_EQ(run.status, 0) << run.err;

  std::vector<Json> events = Events("e.jsonl");
  ASSERT_FALSE(events.empty());
  for (const Json& e : events) {
    ASSERT_TRUE(e.contains("t") && e["t"].is_number()) << e;
    ASSERT_TRUE(e.contains("frame") && e["frame"].is_number_integer()) << e;
    ASSERT_TRUE(e.contains("event") && e["event"].is_string()) << e;
    EXPECT_LE(e["frame"].get<int>(), 120);
  }
  EXPECT_EQ(events.front()["event"], "scene_loaded");
  EXPECT_EQ(events.front()["frame"], 0);
  // The demo reloads its scene once, a second in.
  int loads = 0;
  for (const Json& e : events) loads += e["event"] == "scene_loaded";
  EXPECT_EQ(loads, 2);

  Json dump = Json::parse(ReadFile(dir_ / "d.json"));
  EXPECT_EQ(dump["frame"], 60);
  ASSERT_TRUE(dump["statics"].is_object());
  ASSERT_TRUE(dump["objects"].is_array());
  ASSERT_FALSE(dump["objects"].empty());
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
      EXPECT_EQ(o["components"][0]["type"], "DemoSpinner");
      EXPECT_EQ(o["components"][0]["fields"]["degreesPerSecond"], 90.0);
    }
  }
  EXPECT_TRUE(sawSpinner);
}

TEST_F(SnakeCliTest, ScriptQuitEndsTheRunAndFrameZeroIsTheLoadedScene) {
  WriteFile(dir_ / "q.script", "# stop early\nframe 30 quit\n");
  Outcome run = Snake({"--headless", "--content", kDemo, "--script", "q.script", "--events", "e.jsonl", "--dump",
                   "0:first.json", "--dump", "30:last.json", "--store", "s.db"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(Json::parse(ReadFile(dir_ / "first.json"))["frame"], 0);
  EXPECT_EQ(Json::parse(ReadFile(dir_ / "last.json"))["frame"], 30);
  for (const Json& e : Events("e.jsonl")) EXPECT_LE(e["frame"].get<int>(), 30) << e;
}

TEST_F(SnakeCliTest, DumpNeverReachedIsAnError) {
  WriteFile(dir_ / "q.script", "frame 30 quit\n");
  Outcome run = Snake({"--headless", "--content", kDemo, "--script", "q.script", "--dump", "90:late.json", "--store",
                   "s.db"});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("--dump 90:late.json: the run ended at frame 30, before it"), std::string::npos) << run.err;
}

TEST_F(SnakeCliTest, ScriptCommandsThatMissTheirTargetAreLoggedWithTheirLine) {
  WriteFile(dir_ / "s.script", "at 0 joystick 1 0\nframe 5 press /Canvas/Play\nframe 6 key nosuchkey down\nframe 10 quit\n");
  Outcome run = Snake({"--headless", "--content", kDemo, "--script", "s.script", "--events", "e.jsonl", "--store", "s.db"});
  EXPECT_EQ(run.status, 0) << run.err;
  std::vector<std::string> errors;
  for (const Json& e : Events("e.jsonl"))
    if (e["event"] == "error") errors.push_back(e["message"]);
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_EQ(errors[0], "s.script:2: press /Canvas/Play: no button at that path");
  EXPECT_EQ(errors[1], "s.script:3: key: refused by the input service (unknown key nosuchkey)");
}

TEST_F(SnakeCliTest, SameSeedAndScriptGiveTheSameEventLog) {
  WriteFile(dir_ / "s.script", "at 0.5 joystick 0.5 0\nat 1.5 quit\n");
  std::vector<std::string> common = {"--headless", "--content", kDemo, "--script", "s.script", "--seed", "7",
                                     "--store", "s.db", "--events"};
  auto a = common, b = common;
  a.push_back("a.jsonl");
  b.push_back("b.jsonl");
  ASSERT_EQ(Snake(a).status, 0);
  ASSERT_EQ(Snake(b).status, 0);
  EXPECT_EQ(ReadFile(dir_ / "a.jsonl"), ReadFile(dir_ / "b.jsonl"));
}

TEST_F(SnakeCliTest, BadContentIsAnErrorWithTheMessageOnStderr) {
  fs::create_directory(dir_ / "broken");
  WriteFile(dir_ / "broken" / "scene.json", "{ \"objects\": [ { \"name\": 5 } ] }");
  Outcome run = Snake({"--headless", "--content", "broken", "--frames", "5", "--events", "e.jsonl", "--store", "s.db"});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("scene.json"), std::string::npos) << run.err;
  bool logged = false;
  for (const Json& e : Events("e.jsonl")) logged = logged || e["event"] == "error";
  EXPECT_TRUE(logged);
}

TEST_F(SnakeCliTest, UnwritableStoreFolderIsAnErrorAtStart) {
  WriteFile(dir_ / "plain", "x");
  Outcome run = Snake({"--headless", "--content", kDemo, "--frames", "5", "--store", "plain/settings.db"});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("cannot create the folder plain for the settings store"), std::string::npos) << run.err;
}

TEST_F(SnakeCliTest, DamagedStoreIsReportedInTheEventLogAndTheGameGoesOn) {
  WriteFile(dir_ / "s.db", "not a database");
  Outcome run = Snake({"--headless", "--content", kDemo, "--frames", "5", "--events", "e.jsonl", "--store", "s.db"});
  EXPECT_EQ(run.status, 0) << run.err;
  std::vector<Json> events = Events("e.jsonl");
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.front()["event"], "error");
  EXPECT_NE(events.front()["message"].get<std::string>().find("is damaged"), std::string::npos);
  int kept = 0;
  for (const auto& e : fs::directory_iterator(dir_))
    kept += e.path().filename().string().rfind("s.damaged-", 0) == 0;
  EXPECT_EQ(kept, 1);
}

// The seeded random player on the shipped game finds a way on throughout; on content that offers
// the player nothing (the engine demo has no button and no game), its detector fails the run.
TEST_F(SnakeCliTest, TheMonkeyPlaysTheGameAndCatchesASoftLock) {
  const std::string game = std::string(SNAKE_SOURCE_DIR) + "/content";
  Outcome play = Snake({"--headless", "--monkey", "5", "--seconds", "120", "--content", game, "--store", "g.db"});
  EXPECT_EQ(play.status, 0) << play.err;
  EXPECT_NE(play.out.find("monkey: seed 5, 7200 frames (120 s)"), std::string::npos) << play.out;
  EXPECT_NE(play.out.find("no soft-lock"), std::string::npos) << play.out;

  Outcome stuck = Snake({"--headless", "--monkey", "5", "--seconds", "40", "--content", kDemo, "--store", "d.db"});
  EXPECT_EQ(stuck.status, 1);
  EXPECT_NE(stuck.err.find("monkey: soft-lock at frame 1800: for 30 s"), std::string::npos) << stuck.err;
  EXPECT_NE(stuck.out.find("SOFT-LOCKED"), std::string::npos) << stuck.out;
}

}  // namespace
}  // namespace snake
