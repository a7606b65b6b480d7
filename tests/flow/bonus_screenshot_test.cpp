// The win screen during the bonus animation and the body tube in a won skin, drawn by the real
// renderer into an offscreen context and written as PNGs for people to look at.
#include <memory>
#include <string>

#include "gold_fixture.h"
#include "platform/render/window.h"

namespace snake::testing {
namespace {

// Writes the frame drawn so far when asked, before the frame ends.
class CaptureHook : public FrameHook {
 public:
  explicit CaptureHook(Window& window) : window_(window) {}
  void AfterLayout(Scene&) override {
    if (file_.empty()) return;
    written_ = window_.WritePng(file_);
    file_.clear();
  }
  std::string file_;
  bool written_ = false;

 private:
  Window& window_;
};

class BonusScreenshotTest : public GoldFixture {
 protected:
  void TearDown() override {
    GoldFixture::TearDown();
    window_.reset();
  }
  void StartDrawn(const std::string& cohort) {
    window_ = Window::Open(WindowOptions{720, 1280, /*headless=*/true, "gold test"});
    capture_ = std::make_unique<CaptureHook>(*window_);
    StartGame(cohort);
    loop_->SetRenderEnabled(true);
    loop_->AddHook(capture_.get());
  }
  void Shoot(const std::string& name) {
    capture_->file_ = std::string(GOLD_TEST_OUTPUT_DIR) + "/" + name;
    Frames(1);
    EXPECT_TRUE(capture_->written_) << name;
  }

  std::unique_ptr<Window> window_;
  std::unique_ptr<CaptureHook> capture_;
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
