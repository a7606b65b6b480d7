// The publisher services as a local stand-in: no network, ads are test ads. It keeps its own
// clock (seconds since the program started, ad time included) and its own random stream, so
// asking for an ad never changes the game's draws. Headless, each ad ends by itself after a fixed
// time with the outcome the script asked for; windowed with player-controlled ads, the overlay's
// close and finish buttons end it (PressAdClose, PressAdFinish).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/event_log.h"
#include "platform/core/random.h"
#include "platform/publisher/cohort_state.h"
#include "platform/publisher/interstitial_pacing.h"
#include "platform/publisher/publisher.h"

namespace snake {

enum class RewardedFill { Always, Never, Rate };

struct PublisherConfig {
  CohortChoice cohort;
  // The publisher's own state file (PublisherStatePathFor(store path)); empty keeps nothing.
  std::string statePath;
  uint64_t seed = 0x0ADD5EED;
  RewardedFill fill = RewardedFill::Always;
  double fillRate = 1.0;  // chance that a request is filled, for RewardedFill::Rate
  InterstitialConditions interstitials;
  float rewardedSeconds = 5;      // a test video's length
  float interstitialSeconds = 3;
  float closeAfterSeconds = 1;    // when a scripted "close" ends the video early
  float consentScreenSeconds = 1; // how long the consent settings stay open headless
  bool regional = false;
  bool consentApplies = false;
  // The player ends ads with the overlay's buttons instead of the fixed times above.
  bool playerControlsAds = false;
};

enum class AdKind { Interstitial, Rewarded };

// The ad on screen, for the overlay.
struct ShowingAd {
  AdKind kind = AdKind::Rewarded;
  std::string tag;
  double elapsed = 0;   // seconds on screen
  double length = 0;    // seconds until it may be finished
  double SecondsLeft() const { return length > elapsed ? length - elapsed : 0; }
  bool CanFinish() const { return elapsed >= length; }
};

class LocalPublisher : public Publisher {
 public:
  // Throws PublisherError for a nonsense cohort choice.
  explicit LocalPublisher(const PublisherConfig& config = {});

  const std::string& Cohort() const override { return cohort_; }
  bool IsRegionalBuild() const override { return regional_; }

  void ReportGameStarted(const std::string& level, const GameProperties& properties) override;
  void ReportGameFinished(bool completed, double score, const std::string& level) override;

  void ShowBanner() override { SetBanner(true); }
  void HideBanner() override { SetBanner(false); }
  void SetInterstitialConditions(const InterstitialConditions& conditions) override;
  void ShowInterstitial(std::optional<InterstitialConditions> conditions) override;
  bool IsRewardedVideoAvailable() override;

  void AskConsentApplies(ConsentCallback onAnswer) override;
  void ShowConsentBanner() override;
  void OpenConsentSettings(CloseCallback onClose) override;

  void ShowCrossPromotion() override { SetCrossPromotion(true); }
  void HideCrossPromotion() override { SetCrossPromotion(false); }

  bool PausesGame() const override { return ad_.has_value() || consentScreenOpen_; }
  void Update(float seconds) override;
  std::string StateText() const override;

  // --- the overlay's buttons (windowed)
  void PressAdClose();
  void PressAdFinish();
  void PressConsentClose();

  // --- what is on screen
  double Now() const { return now_; }
  const std::optional<ShowingAd>& Ad() const { return ad_; }
  bool BannerShown() const { return banner_; }
  bool CrossPromotionShown() const { return crossPromo_; }
  bool ConsentScreenOpen() const { return consentScreenOpen_; }
  const InterstitialPacing& Pacing() const { return pacing_; }

 protected:
  void OpenRewardedVideo(WatchedCallback onDone, const std::string& tag) override;
  void DeliverServiceCallbacks() override;
  void ServiceSceneChanged() override;
  void ApplyScriptedAd(AdOutcome outcome) override { scriptedAd_ = outcome; }
  void ApplyScriptedConsent(bool applies) override;
  void ApplyScriptedRegional(bool on) override;

 private:
  void Emit(const char* name, std::vector<EventField> fields) const;
  void SetBanner(bool shown);
  void SetCrossPromotion(bool shown);
  bool DrawFill();
  void RefuseRewarded(WatchedCallback onDone, const std::string& tag, const char* outcome);
  void EndAd(bool watched);
  void Later(std::function<void()> call) { pending_.push_back(std::move(call)); }

  PublisherConfig config_;
  RandomStream random_;
  std::string cohort_;
  bool regional_ = false;
  bool consentApplies_ = false;
  std::optional<AdOutcome> scriptedAd_;
  double now_ = 0;
  InterstitialPacing pacing_;
  std::string lastRefusal_;
  double lastRefusalAt_ = 0;
  std::optional<ShowingAd> ad_;
  WatchedCallback adCallback_;
  AdOutcome adPlan_ = AdOutcome::Watch;  // how a headless ad ends
  bool consentScreenOpen_ = false;
  double consentScreenElapsed_ = 0;
  CloseCallback consentClose_;
  bool banner_ = false;
  bool crossPromo_ = false;
  std::optional<bool> lastAvailability_;
  std::vector<std::function<void()>> pending_;
  std::vector<std::function<void()>> delivering_;
};

}  // namespace snake
