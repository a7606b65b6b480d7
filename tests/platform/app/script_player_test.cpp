// Delivery of script commands: at their time and frame, in file order, each once; commands with
// no area to take them or refused by it are logged as errors naming the line.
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
    for (int f = 1; f <= frames && !player.QuitRequested(); ++f) {
      now_ = f / 60.0;
      frame_ = f;
      player.Deliver(scene_, now_, f);
    }
    quit_ = player.QuitRequested();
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
    h.press = [this](Scene&, const std::string& path) {
      Note("press " + path);
      return path == "/Canvas/Play";
    };
    return h;
  }

  void Note(const std::string& what) { seen_.push_back(std::to_string(frame_) + ": " + what); }

  Scene scene_;
  double now_ = 0;
  int64_t frame_ = 0;
  bool quit_ = false;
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
  Play("frame 1 press /Canvas/Nothing Here\nframe 1 press /Canvas/Play\nframe 2 key nokey down\n", 3, Recording());
  EXPECT_TRUE(Log::Contains("p.script:1: press /Canvas/Nothing Here: no button at that path", LogLevel::Error));
  EXPECT_FALSE(Log::Contains("p.script:2", LogLevel::Error));
  EXPECT_TRUE(Log::Contains("p.script:3: key: refused by the input service (unknown key nokey)", LogLevel::Error));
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
