// The win screen during the bonus animation and the body tube in a won skin, drawn by the real
// renderer into an offscreen context and written as PNGs for people to look at.
#include <memory>
#include <string>

#include "gold_fixture.h"
#include "support/screen_capture.h"

namespace snake::testing {
namespace {

class BonusScreenshotTest : public GoldFixture {
 protected:
  void TearDown() override {
    GoldFixture::TearDown();
    capture_.reset();
  }
  void StartDrawn(const std::string& cohort) {
    capture_ = std::make_unique<ScreenCapture>();
    StartGame(cohort);
    capture_->Attach(*loop_);
  }
  void Shoot(const std::string& name) {
    EXPECT_TRUE(capture_->Shoot(std::string(GOLD_TEST_OUTPUT_DIR) + "/" + name)) << name;
  }

  std::unique_ptr<ScreenCapture> capture_;
};

TEST_F(BonusScreenshotTest, FruitsFlyFromTheWinScreenAndTheTubeWearsTheSkin) {
  SaveProgress({.level = 3, .gold = 12, .equippedSkin = 1, .skins = {1, 1, 0, 0, 0}});
  StartDrawn("");
  Seconds(2);
  Controller().StartLevel();
  Seconds(1);  // the menu fades out
  Controller().fruitsCollectedN = {4, 3, 2, 1, 1};
  Controller().FinishLevel(5);
  Publisher::ScriptAd(AdOutcome::Watch);
  Controller().GetBonus();
  Seconds(5.1);  // the video ends and the images burst out
  Frames(4);
  EXPECT_EQ(Ui().Object().Child(0).ChildCount(), 55);
  Shoot("bonus_burst.png");
  Frames(20);
  Shoot("bonus_flying.png");
}

}  // namespace
}  // namespace snake::testing
