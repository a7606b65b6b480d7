// The sound switch on the real scene: the first run writes "Sound" 1; switched off, the switch
// survives a restart of the game and the snake then plays no eating sound and sends no haptic
// pulse; a stored value other than 1 counts as off.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "support/game_fixture.h"
#include "platform/input/script_input.h"
#include "platform/store/store.h"
#include "platform/ui/ui.h"
#include "ui/sound_controller.h"

namespace snake::testing {
namespace {

constexpr const char* kOn = "/Canvas/Settings/Panel/Sound/SoundOn";
constexpr const char* kOff = "/Canvas/Settings/Panel/Sound/SoundOff";

class SoundControllerTest : public GameFixture {
 protected:
  bool Shown(const char* path) {
    SceneObject* o = Find(path);
    EXPECT_NE(o, nullptr) << path;
    return o && o->ActiveSelf();
  }
  std::optional<StoredValue> StoredSound() { return Store::Get("Sound"); }
  static int Pulses(const std::string& kind) {
    int n = 0;
    for (const RecordedEvent& e : EventLog::Captured())
      if (const EventValue* k = e.Field("kind"); e.name == "haptic" && k && *k == EventValue(kind)) ++n;
    return n;
  }

  // A new process on the same store: the statics start afresh.
  void RestartTheGame() {
    loop_.reset();
    store_->Reopen();
    InstallGameWorld();
    EventLog::ClearCaptured();
    StartGame();
  }

  // Crawls level 1 through its first fruits, rearing up on the way so that the body leaves the
  // ground behind the head (the in-air pulses).
  void CrawlRearingUp() {
    Seconds(0.5);  // the snake lands from its spawn
    ScriptInput::Joystick(1, 0);
    Seconds(1.5);
    ScriptInput::Joystick(0.3f, 1);
    Seconds(2);
    ScriptInput::Joystick(1, 0);
    Seconds(1);
  }
};

TEST_F(SoundControllerTest, AFirstRunWritesSoundOnAndKeepsTheImagesAsTheSceneHasThem) {
  ASSERT_FALSE(Store::HasKey("Sound"));
  StartGame();
  EXPECT_EQ(StoredSound(), std::optional<StoredValue>(1));
  EXPECT_TRUE(SoundController::soundOn);
  EXPECT_TRUE(Shown(kOn));
  EXPECT_FALSE(Shown(kOff));
}

TEST_F(SoundControllerTest, WithSoundOnTheSnakeSoundsAndPulses) {
  StartGame();
  CrawlRearingUp();
  EXPECT_GT(CountEvents("fruit_eaten"), 0);
  EXPECT_GT(CountEvents("sound"), 0);
  EXPECT_GT(Pulses("success"), 0);
  EXPECT_GT(Pulses("light_impact"), 0);
}

TEST_F(SoundControllerTest, SoundOffSurvivesARestartAndSilencesSoundAndPulses) {
  StartGame();
  ASSERT_TRUE(Ui::Press(CurrentScene(), "/Canvas/Menu/SettingsBtn"));
  ASSERT_TRUE(Ui::Press(CurrentScene(), kOn));
  EXPECT_FALSE(SoundController::soundOn);
  EXPECT_FALSE(Shown(kOn));
  EXPECT_TRUE(Shown(kOff));
  EXPECT_EQ(StoredSound(), std::optional<StoredValue>(0));
  EXPECT_EQ(Store::PendingWrites(), 0) << "the switch saves at once";

  RestartTheGame();
  EXPECT_FALSE(SoundController::soundOn);
  EXPECT_FALSE(Shown(kOn));
  EXPECT_TRUE(Shown(kOff));
  CrawlRearingUp();
  EXPECT_GT(CountEvents("fruit_eaten"), 0);
  EXPECT_EQ(CountEvents("sound"), 0);
  EXPECT_EQ(CountEvents("haptic"), 0);
}

TEST_F(SoundControllerTest, SwitchingBackOnStoresOneAndShowsTheSpeaker) {
  Store::SetInt("Sound", 0);
  StartGame();
  ASSERT_TRUE(Ui::Press(CurrentScene(), "/Canvas/Menu/SettingsBtn"));
  ASSERT_TRUE(Ui::Press(CurrentScene(), kOff));
  EXPECT_TRUE(SoundController::soundOn);
  EXPECT_TRUE(Shown(kOn));
  EXPECT_FALSE(Shown(kOff));
  EXPECT_EQ(StoredSound(), std::optional<StoredValue>(1));
}

TEST_F(SoundControllerTest, AStoredTwoCountsAsOff) {
  Store::SetInt("Sound", 2);
  StartGame();
  EXPECT_FALSE(SoundController::soundOn);
  EXPECT_TRUE(Shown(kOff));
  EXPECT_FALSE(Shown(kOn));
  EXPECT_EQ(StoredSound(), std::optional<StoredValue>(2)) << "reading the switch writes nothing";
}

}  // namespace
}  // namespace snake::testing
