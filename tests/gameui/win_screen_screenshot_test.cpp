// The menu and the win screen drawn by the real renderer into an offscreen context, written as
// PNGs for people to look at, with the skin bar's fill checked in the pixels.
#include <gtest/gtest.h>

#include <string>

#include "flow/cohort.h"
#include "game_fixture.h"
#include "platform/render/window.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_transform.h"
#include "ui/ui_manager.h"

namespace snake::testing {
namespace {

// Writes the frame drawn so far when asked, before the frame ends.
class CaptureHook : public FrameHook {
 public:
  explicit CaptureHook(Window& window) : window_(window) {}
  void AfterLayout(Scene&) override {
    if (file_.empty()) return;
    image_ = window_.ReadPixels();
    written_ = window_.WritePng(file_);
    file_.clear();
  }
  std::string file_;
  bool written_ = false;
  ImageRgba image_;

 private:
  Window& window_;
};

class WinScreenScreenshotTest : public GameFixture {
 protected:
  void TearDown() override {
    GameFixture::TearDown();
    window_.reset();
    Language::Reset();
  }

  void StartDrawn(const std::string& cohort) {
    window_ = Window::Open(WindowOptions{720, 1280, /*headless=*/true, "gameui test"});
    capture_ = std::make_unique<CaptureHook>(*window_);
    StartGame(cohort);
    loop_->SetRenderEnabled(true);
    loop_->AddHook(capture_.get());
  }

  // Draws one more frame and writes it.
  void Shoot(const std::string& name) {
    capture_->file_ = std::string(GAMEUI_TEST_OUTPUT_DIR) + "/" + name;
    Frames(1);
    EXPECT_TRUE(capture_->written_) << name;
  }

  // The colour at a point of a widget's rectangle (u, v in 0..1 of its width and height).
  const uint8_t* PixelIn(const std::string& path, float u, float v) {
    auto placement = PlacementOf(*Find(path));
    EXPECT_TRUE(placement.has_value()) << path;
    Vector2 lo = placement->Min(), hi = placement->Max();
    int x = static_cast<int>(lo.x + (hi.x - lo.x) * u), y = static_cast<int>(lo.y + (hi.y - lo.y) * v);
    return &capture_->image_.pixels[(static_cast<size_t>(y) * capture_->image_.width + x) * 4];
  }

  std::unique_ptr<Window> window_;
  std::unique_ptr<CaptureHook> capture_;
};

TEST_F(WinScreenScreenshotTest, WinScreenWithSkinBarAndBonusButton) {
  Store::SetFloat("Skin0", 1.0f);
  Store::SetFloat("Skin2", 0.5f);
  Store::SetInt("curSkin", 2);
  StartDrawn(cohort::kSkins);
  Seconds(2);  // the reveal opens
  Controller().StartLevel();
  Frames(30);
  // What the level controller does at a win: a quarter more towards the target skin, the fruit
  // count, the bonus offer.
  LevelController::skins = {1, 0, 0.75f, 0, 0};
  LevelController::curSkin = 2;
  UIManager& ui = *Singleton<UIManager>::Instance();
  ui.SetUpSkins();
  Controller().FinishLevel(5);
  ui.UpdateSkinBar();
  if (Text* count = ui.fruitsCollected[0].Get()) count->SetText("6");
  ui.EnableBonusBtn(5);
  Seconds(1.5);  // the win screen fades in
  Shoot("win_screen.png");

  EXPECT_EQ(Find("/Canvas/EndGame/LevelNEndScreen")->GetComponent<Text>()->text, "LEVEL 1");
  // Skin 2's sprite is blue and white; the bar is filled three quarters from the left.
  const uint8_t* filled = PixelIn("/Canvas/EndGame/SkinBar/Bar", 0.3f, 0.5f);
  const uint8_t* empty = PixelIn("/Canvas/EndGame/SkinBar/Bar", 0.9f, 0.5f);
  EXPECT_GT(filled[2], 150) << "the filled part shows the blue sprite";
  EXPECT_LT(empty[2] - empty[0], 40) << "the rest shows the grey back";
}

TEST_F(WinScreenScreenshotTest, MenuInEnglishAndJapanese) {
  for (const char* language : {"en", "ja"}) {
    Language::SetFromOption(language);
    StartDrawn("");
    Seconds(2.5);
    Shoot(std::string("menu_") + language + ".png");
    loop_.reset();
    capture_.reset();
    window_.reset();
  }
}

}  // namespace
}  // namespace snake::testing
