// The settings panel drawn by the real renderer with the sound switch on and off, written as PNGs
// for people to look at (settings_sound_on.png, settings_sound_off.png beside the test binary):
// the switch shows the green speaker while on and the grey struck-out one while off, and the
// panel covers the start hint behind it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "support/game_fixture.h"
#include "support/screen_capture.h"
#include "platform/ui/ui.h"
#include "platform/ui/ui_transform.h"
#include "ui/sound_controller.h"

namespace snake::testing {
namespace {

class SettingsScreenshotTest : public GameFixture {
 protected:
  void TearDown() override {
    GameFixture::TearDown();
    capture_.reset();
  }

  // The colour of a round button's face below its icon.
  const uint8_t* FaceOf(const std::string& path) {
    auto placement = PlacementOf(*Find(path));
    EXPECT_TRUE(placement.has_value()) << path;
    Vector2 lo = placement->Min(), hi = placement->Max();
    return capture_->Pixels().At(static_cast<int>((lo.x + hi.x) / 2), static_cast<int>(lo.y + (hi.y - lo.y) * 0.1f));
  }
  void Shoot(const std::string& name) {
    EXPECT_TRUE(capture_->Shoot(std::string(GAMEUI_TEST_OUTPUT_DIR) + "/" + name)) << name;
  }

  std::unique_ptr<ScreenCapture> capture_;
};

TEST_F(SettingsScreenshotTest, TheSoundSwitchInBothStates) {
  capture_ = std::make_unique<ScreenCapture>();
  StartGame();
  capture_->Attach(*loop_);
  Seconds(2.5);  // the reveal opens
  ASSERT_TRUE(Ui::Press(CurrentScene(), "/Canvas/Menu/SettingsBtn"));
  Frames(2);
  Shoot("settings_sound_on.png");
  const uint8_t* on = FaceOf("/Canvas/Settings/Panel/Sound/SoundOn");
  EXPECT_GT(on[1], on[0] + 40) << "a green button";

  ASSERT_TRUE(Ui::Press(CurrentScene(), "/Canvas/Settings/Panel/Sound/SoundOn"));
  Frames(2);
  Shoot("settings_sound_off.png");
  ASSERT_FALSE(SoundController::soundOn);
  const uint8_t* off = FaceOf("/Canvas/Settings/Panel/Sound/SoundOff");
  EXPECT_LT(std::abs(off[1] - off[0]), 20) << "a grey button";
}

}  // namespace
}  // namespace snake::testing
