// The menu and the win screen drawn by the real renderer into an offscreen context, written as
// PNGs for people to look at, with the skin bar's fill checked in the pixels.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "flow/cohort.h"
#include "support/game_fixture.h"
#include "support/screen_capture.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_transform.h"
#include "ui/ui_manager.h"

namespace snake::testing {
namespace {

class WinScreenScreenshotTest : public GameFixture {
 protected:
  void TearDown() override {
    GameFixture::TearDown();
    capture_.reset();
    Language::Reset();
  }

  void StartDrawn(const std::string& cohort) {
    capture_ = std::make_unique<ScreenCapture>();
    StartGame(cohort);
    capture_->Attach(*loop_);
  }

  // Draws one more frame and writes it.
  void Shoot(const std::string& name) {
    EXPECT_TRUE(capture_->Shoot(std::string(GAMEUI_TEST_OUTPUT_DIR) + "/" + name)) << name;
  }

  // The colour at a point of a widget's rectangle (u, v in 0..1 of its width and height).
  const uint8_t* PixelIn(const std::string& path, float u, float v) {
    auto placement = PlacementOf(*Find(path));
    EXPECT_TRUE(placement.has_value()) << path;
    Vector2 lo = placement->Min(), hi = placement->Max();
    int x = static_cast<int>(lo.x + (hi.x - lo.x) * u), y = static_cast<int>(lo.y + (hi.y - lo.y) * v);
    return capture_->Pixels().At(x, y);
  }

  std::unique_ptr<ScreenCapture> capture_;
};

TEST_F(WinScreenScreenshotTest, WinScreenWithSkinBarAndBonusButton) {
  // Two wins towards skin 2 so far; this one makes three quarters.
  Store::SetInt("Level", 1);
  Store::SetInt("StartSegments", 6);
  Store::SetFloat("Skin0", 1.0f);
  Store::SetFloat("Skin2", 0.5f);
  Store::SetInt("curSkin", 2);
  StartDrawn(cohort::kSkins);
  Seconds(2);  // the reveal opens
  Controller().StartLevel();
  Frames(30);
  Controller().fruitsCollectedN = {4, 0, 2, 0, 0};
  Controller().FinishLevel(5);
  Seconds(1.5);  // the win screen fades in
  Shoot("win_screen.png");

  EXPECT_EQ(Find("/Canvas/EndGame/LevelNEndScreen")->GetComponent<Text>()->text, "LEVEL 1");
  EXPECT_EQ(Find("/Canvas/EndGame/Fruits/Count")->GetComponent<Text>()->text, "6");
  EXPECT_EQ(Find("/Canvas/EndGame/BonusBtn/Multiplier")->GetComponent<Text>()->text, "x5");
  EXPECT_EQ(Find("/Canvas/EndGame/SkinBar/Percent")->GetComponent<Text>()->text, "75%");
  // Skin 2's sprite is blue and white; the bar is filled three quarters from the left, and the
  // grey back shows through the last quarter.
  const uint8_t* filled = PixelIn("/Canvas/EndGame/SkinBar/Bar", 0.3f, 0.5f);
  const uint8_t* empty = PixelIn("/Canvas/EndGame/SkinBar/Bar", 0.9f, 0.5f);
  EXPECT_GT(filled[2], 150) << "the filled part shows the blue sprite";
  EXPECT_LT(empty[0], 140) << "the rest is the dark container behind the faint back";
  EXPECT_LT(std::abs(empty[2] - empty[0]), 30) << "and is grey, not blue";
}

TEST_F(WinScreenScreenshotTest, MenuInTheFourLanguageVariants) {
  const std::pair<const char*, const char*> titles[] = {
      {"en", "SNAKE COURSE"}, {"zh-Hant", "蛇行闖關"}, {"zh-Hans", "蛇行闯关"}, {"ja", "スネークコース"}};
  for (auto [language, title] : titles) {
    Language::SetFromOption(language);
    StartDrawn("");
    Seconds(2.5);
    Shoot(std::string("menu_") + language + ".png");
    EXPECT_EQ(Find("/Canvas/Menu/Title")->GetComponent<Text>()->text, title) << language;
    loop_.reset();
    capture_.reset();
  }
}

}  // namespace
}  // namespace snake::testing
