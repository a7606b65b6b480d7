// Delivery of script commands: at their time and frame, in file order, each once; commands with
// no area to take them or refused by it are logged as errors naming the line, and a press of no
// button ends the run.
#include <gtest/gtest.h>

#include "platform/app/script_player.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"

namespace snake {
namespace {

class ScriptPlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::Clear();
    Log::SetEchoErrors(false);
  }
  void TearDown() override { Log::SetEchoErrors(true); }

  // Runs frames 1..n at 1/60 s and returns what the handlers saw, frame by frame.
  std::vector<std::string> Play(const std::string& text, int frames, ScriptHandlers handlers) {
    ScriptPlayer player(ParseScript(text, "p.script"), std::move(handlers));
    for (int f = 1; f <= frames && !player.QuitRequested() && !player.Failed(); ++f) {
      now_ = f / 60.0;
      frame_ = f;
      player.Deliver(scene_, now_, f);
    }
    quit_ = player.QuitRequested();
    failed_ = player.Failed();
    return seen_;
  }

  ScriptHandlers Recording() {
    ScriptHandlers h;
    h.joystick = [this](float x, float y) {
      Note("joystick " + std::to_string(x).substr(0, 4) + " " + std::to_string(y).substr(0, 4));
      return true;
    };
    h.key = [this](const std::string& k, bool down) {
      Note("key " + k + (down ? " down" : " up"));
      return k != "nokey";
    };
    // The scene these tests pretend: a button at /Canvas/Play, one hidden at /Canvas/Hidden, an
    // object with no button at /Canvas/Title, and nothing else.
    h.press = [this](Scene&, const std::string& path) {
      Note("press " + path);
      using Kind = PressResult::Kind;
      if (path == "/Canvas/Play") return PressResult{Kind::Pressed};
      if (path == "/Canvas/Hidden") return PressResult{Kind::Refused, "hidden"};
      if (path == "/Canvas/Title") return PressResult{Kind::NoButton};
      return PressResult{Kind::NoObject};
    };
    return h;
  }

  void Note(const std::string& what) { seen_.push_back(std::to_string(frame_) + ": " + what); }

  Scene scene_;
  double now_ = 0;
  int64_t frame_ = 0;
  bool quit_ = false;
  bool failed_ = false;
  std::vector<std::string> seen_;
};

TEST_F(ScriptPlayerTest, CommandsArriveAtTheirTimeInFileOrder) {
  auto seen = Play(
      "at 0 key a down\n"
      "frame 2 key b down\n"
      "at 1 joystick 1 0\n"        // game time 1.0 s is frame 60
      "frame 60 key c down\n"
      "at 0.5 key d down\n"        // frame 30
      "frame 1 key e down\n",
      80, Recording());
  EXPECT_EQ(seen, (std::vector<std::string>{"1: key a down", "1: key e down", "2: key b down", "30: key d down",
                                            "60: joystick 1.00 0.00", "60: key c down"}));
}

TEST_F(ScriptPlayerTest, QuitStopsDeliveryAfterItsFrame) {
  auto seen = Play("frame 3 key a down\nframe 3 quit\nframe 3 key b down\nframe 4 key c down\n", 10, Recording());
  EXPECT_TRUE(quit_);
  EXPECT_EQ(frame_, 3);
  EXPECT_EQ(seen, (std::vector<std::string>{"3: key a down"}));
}

TEST_F(ScriptPlayerTest, CommandWithNoAreaIsAnErrorNamingTheLine) {
  auto seen = Play("frame 1 touch down 10 10\nframe 1 ad watch\nframe 2 consent applies\nframe 2 regional on\n", 3,
                   Recording());
  EXPECT_TRUE(seen.empty());
  EXPECT_TRUE(Log::Contains("p.script:1: touch: no input service is installed to take it; not delivered", LogLevel::Error));
  EXPECT_TRUE(Log::Contains("p.script:2: ad: no publisher service is installed", LogLevel::Error));
  EXPECT_TRUE(Log::Contains("p.script:3: consent: no publisher service", LogLevel::Error));
  EXPECT_TRUE(Log::Contains("p.script:4: regional: no publisher service", LogLevel::Error));
}

TEST_F(ScriptPlayerTest, RefusedCommandIsAnErrorNamingTheLine) {
  Play("frame 1 press /Canvas/Play\nframe 2 key nokey down\nframe 3 key a down\n", 4, Recording());
  EXPECT_FALSE(Log::Contains("p.script:1", LogLevel::Error));
  EXPECT_TRUE(Log::Contains("p.script:2: key: refused by the input service (unknown key nokey)", LogLevel::Error));
  EXPECT_FALSE(failed_);
  EXPECT_EQ(seen_.back(), "3: key a down") << "a refused key is no reason to stop";
}

// A path that names no button is a mistake in the script: the run stops there, failed.
TEST_F(ScriptPlayerTest, PressOfNothingIsAnErrorNamingTheLineThatEndsTheRun) {
  const std::pair<const char*, const char*> cases[] = {
      {"/Canvas/Nothing Here", "p.script:2: press /Canvas/Nothing Here: no object has that path; the run stops"},
      {"/Canvas/Title", "p.script:2: press /Canvas/Title: the object there has no button; the run stops"},
  };
  for (auto [path, message] : cases) {
    SCOPED_TRACE(path);
    seen_.clear();
    Log::Clear();
    Play(std::string("frame 1 key a down\nframe 2 press ") + path + "\nframe 2 key b down\nframe 3 key c down\n", 5,
         Recording());
    EXPECT_TRUE(Log::Contains(message, LogLevel::Error));
    EXPECT_TRUE(failed_);
    EXPECT_EQ(frame_, 2);
    EXPECT_EQ(seen_, (std::vector<std::string>{"1: key a down", std::string("2: press ") + path}));
  }
}

// A button that is there but refuses the press now is the game's state, not the script's mistake.
TEST_F(ScriptPlayerTest, PressOfAButtonThatRefusesIsLoggedWithTheReasonAndTheRunGoesOn) {
  Play("frame 1 press /Canvas/Hidden\nframe 2 key a down\n", 3, Recording());
  EXPECT_TRUE(Log::Contains("p.script:1: press /Canvas/Hidden: not pressed, the button is hidden", LogLevel::Warning));
  EXPECT_FALSE(Log::Contains("p.script:1", LogLevel::Error));
  EXPECT_FALSE(failed_);
  EXPECT_EQ(seen_, (std::vector<std::string>{"1: press /Canvas/Hidden", "2: key a down"}));
}

TEST_F(ScriptPlayerTest, EachCommandIsDeliveredOnce) {
  ScriptPlayer player(ParseScript("frame 1 key a down\n", "p.script"), Recording());
  player.Deliver(scene_, 0.1, 1);
  player.Deliver(scene_, 0.2, 2);
  EXPECT_EQ(seen_.size(), 1u);
  EXPECT_TRUE(player.Done());
}

}  // namespace
}  // namespace snake
