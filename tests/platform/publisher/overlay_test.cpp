// The windowed test-ad panel driven by synthetic mouse input: the close button ends a video early,
// "finish" appears only once the countdown has ended, and the consent dialog's close button
// answers the screen's close callback.
#include <imgui.h>

#include "platform/publisher/publisher_overlay.h"
#include "publisher_fixture.h"

namespace snake::testing {
namespace {

class OverlayTest : public PublisherTest {
 protected:
  void SetUp() override {
    PublisherTest::SetUp();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(kWidth, kHeight);
    io.IniFilename = nullptr;
    unsigned char* pixels;
    int w, h;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
    PublisherConfig config;
    config.playerControlsAds = true;
    publisher_ = &Use(config);
  }
  void TearDown() override {
    ImGui::DestroyContext();
    PublisherTest::TearDown();
  }
  void Frame() {
    ImGui::GetIO().DeltaTime = 1.0f / 60.0f;
    ImGui::NewFrame();
    DrawPublisherOverlay(*publisher_, kWidth, kHeight);
    ImGui::Render();
  }
  // A full click: press in one frame, release in the next.
  void Click(float x, float y) {
    ImGuiIO& io = ImGui::GetIO();
    io.MousePos = ImVec2(x, y);
    Frame();
    io.MouseDown[0] = true;
    Frame();
    io.MouseDown[0] = false;
    Frame();
  }

  static constexpr float kWidth = 720, kHeight = 1280;
  LocalPublisher* publisher_ = nullptr;
};

TEST_F(OverlayTest, CloseButtonEndsTheVideoEarly) {
  std::optional<bool> watched;
  publisher_->ShowRewardedVideo([&](bool w) { watched = w; }, "BuyIncrementalFruits");
  Frame();
  Click(kWidth - 40, 40);
  EXPECT_FALSE(publisher_->Ad());
  publisher_->DeliverCallbacks();
  EXPECT_EQ(watched, false);
}

TEST_F(OverlayTest, FinishIsOfferedOnlyOnceTheCountdownHasEnded) {
  std::optional<bool> watched;
  publisher_->ShowRewardedVideo([&](bool w) { watched = w; }, "BuyIncrementalFruits");
  Click(kWidth / 2, 0.35f * kHeight + 60);  // where "finish" will be: the countdown is there now
  ASSERT_TRUE(publisher_->Ad());
  publisher_->Update(5);
  Frame();
  bool finished = false;
  // The button's row follows the two text lines; find it by sweeping down the centre column.
  for (float y = 0.35f * kHeight; y < 0.5f * kHeight && !finished; y += 8) {
    Click(kWidth / 2, y);
    finished = !publisher_->Ad();
  }
  ASSERT_TRUE(finished);
  publisher_->DeliverCallbacks();
  EXPECT_EQ(watched, true);
}

TEST_F(OverlayTest, ConsentDialogCloses) {
  int closed = 0;
  publisher_->OpenConsentSettings([&] { ++closed; });
  publisher_->Update(30);
  ASSERT_TRUE(publisher_->ConsentScreenOpen()) << "the player closes it, not a timer";
  bool shut = false;
  for (float y = 0.3f * kHeight; y < 0.6f * kHeight && !shut; y += 8) {
    Click(0.1f * kWidth + 40, y);
    shut = !publisher_->ConsentScreenOpen();
  }
  ASSERT_TRUE(shut);
  publisher_->DeliverCallbacks();
  EXPECT_EQ(closed, 1);
}

}  // namespace
}  // namespace snake::testing
