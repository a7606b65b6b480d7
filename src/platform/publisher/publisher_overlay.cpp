/*
 * Draws the publisher's screens as ImGui windows, rebuilt from the publisher's state on each call.
 * DrawPublisherOverlay picks the windows, and the buttons report back through the Press methods,
 * so nothing is remembered here. It must run inside an ImGui frame, and Place has to come before
 * the Begin it is meant for.
 */
#include "platform/publisher/publisher_overlay.h"

#include <imgui.h>

#include <cmath>
#include <cstdio>

#include "platform/publisher/local_publisher.h"

namespace snake {
namespace {

constexpr ImGuiWindowFlags kPanelFlags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove |
                                         ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoFocusOnAppearing;

void Place(float x, float y, float w, float h) {
  ImGui::SetNextWindowPos(ImVec2(x, y));
  ImGui::SetNextWindowSize(ImVec2(w, h));
}

void CentredText(const char* text, float width) {
  float w = ImGui::CalcTextSize(text).x;
  // A text 100 wide in a width of 400 starts at x = 150.
  ImGui::SetCursorPosX((width - w) * 0.5f);
  ImGui::TextUnformatted(text);
}

void TestAd(LocalPublisher& publisher, float width, float height) {
  // Valid only while an ad is open, which DrawPublisherOverlay checks before calling.
  const ShowingAd& ad = *publisher.Ad();
  Place(0, 0, width, height);
  ImGui::SetNextWindowBgAlpha(0.96f);
  ImGui::Begin("##test_ad", nullptr, kPanelFlags);
  ImGui::SetCursorPosY(height * 0.35f);
  CentredText(ad.kind == AdKind::Rewarded ? "TEST REWARDED VIDEO" : "TEST INTERSTITIAL", width);
  char line[160];
  std::snprintf(line, sizeof line, "placement: %s", ad.tag.empty() ? "(none)" : ad.tag.c_str());
  CentredText(line, width);
  if (!ad.CanFinish()) {
    // Rounding up shows 5 for 4.2 s left and keeps the last fraction of a second at 1, so the
    // countdown never reads 0 before the finish button replaces it.
    std::snprintf(line, sizeof line, "%d", static_cast<int>(std::ceil(ad.SecondsLeft())));
    CentredText(line, width);
  } else {
    ImGui::SetCursorPosX(width * 0.5f - 60);
    // A press clears the ad at once, so `ad` must not be read from here on. PressAdClose below
    // checks for an open ad itself.
    if (ImGui::Button("finish", ImVec2(120, 48))) publisher.PressAdFinish();
  }
  // The close button sits in the corner the whole time; on a video it gives up the reward.
  ImGui::SetCursorPos(ImVec2(width - 64, 16));
  if (ImGui::Button("X", ImVec2(48, 48))) publisher.PressAdClose();
  ImGui::End();
}

void ConsentDialog(LocalPublisher& publisher, float width, float height) {
  Place(width * 0.1f, height * 0.3f, width * 0.8f, height * 0.3f);
  ImGui::Begin("##consent", nullptr, kPanelFlags);
  ImGui::TextWrapped("Privacy settings (test). This local build collects nothing and shares nothing.");
  ImGui::Spacing();
  if (ImGui::Button("Close", ImVec2(120, 40))) publisher.PressConsentClose();
  ImGui::End();
}

void BannerStrip(float width, float height) {
  // At a height of 800 the strip is 48 high and starts at y = 752. NoInputs lets clicks on it
  // reach what lies beneath.
  const float stripHeight = std::round(height * 0.06f);
  Place(0, height - stripHeight, width, stripHeight);
  ImGui::SetNextWindowBgAlpha(0.85f);
  ImGui::Begin("##banner", nullptr, kPanelFlags | ImGuiWindowFlags_NoInputs);
  CentredText("test banner", width);
  ImGui::End();
}

void CrossPromotionTile(float width, float height) {
  // Sized from the shorter side, so it fits either orientation: on a 400 by 800 screen it is 64
  // square and starts at x = 324, leaving 12 at the right edge.
  const float side = std::round(std::fmin(width, height) * 0.16f);
  Place(width - side - 12, height * 0.25f, side, side);
  ImGui::SetNextWindowBgAlpha(0.85f);
  ImGui::Begin("##cross_promo", nullptr, kPanelFlags | ImGuiWindowFlags_NoInputs);
  ImGui::TextWrapped("more games");
  ImGui::End();
}

}  // namespace

void DrawPublisherOverlay(LocalPublisher& publisher, float screenWidth, float screenHeight) {
  if (publisher.BannerShown()) BannerStrip(screenWidth, screenHeight);
  if (publisher.CrossPromotionShown()) CrossPromotionTile(screenWidth, screenHeight);
  if (publisher.ConsentScreenOpen()) ConsentDialog(publisher, screenWidth, screenHeight);
  if (publisher.Ad()) TestAd(publisher, screenWidth, screenHeight);
}

}  // namespace snake
