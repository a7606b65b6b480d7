// The publisher services the game calls: the player's experiment cohort, game-started and
// game-finished reports, banner, interstitial and rewarded-video advertising, consent, the
// cross-promotion widget and the regional-build flag.
//
// Publisher::Get() is the service in use: a LocalPublisher (local_publisher.h) on desktop and in
// every test, the same interface a phone build would put over a real ad and analytics service.
//
// Callback rules, which the game relies on:
// - a callback never runs inside the call that was given it;
// - a rewarded video's callback runs exactly once per request, on the first game frame after the
//   video has ended (a refused or unfilled request is answered with false on the next frame);
// - callbacks still pending when the scene is reloaded are dropped, since they point into it.
// The rules for rewarded videos are kept here, in front of the service, whatever the service does:
// an answer given inside the request waits for the next frame, a second answer to one request and
// an answer that comes after the scene was reloaded are dropped with a log line.
// While an ad or the consent screen is on screen the game is paused (PublisherHook).
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace snake {

// When interstitials may appear. Seconds are counted on the publisher's own clock (since the
// program started, ad time included); a negative number switches that condition off.
struct InterstitialConditions {
  double secondsBeforeFirst = 60;
  double secondsBetween = 60;
  // Games finished (game-finished reports) needed since the last interstitial.
  int gamesBetween = 2;
  // Seconds after the end of a rewarded video.
  double secondsAfterRewarded = 30;
};

// What the following rewarded videos do in a scripted (headless) run.
enum class AdOutcome { Watch, Close, Unavailable };

// "watch", "close", "unavailable"; false for anything else.
bool ParseAdOutcome(std::string_view text, AdOutcome& out);
const char* AdOutcomeName(AdOutcome outcome);

using GameProperties = std::vector<std::pair<std::string, std::string>>;

class Publisher {
 public:
  using WatchedCallback = std::function<void(bool watched)>;
  using ConsentCallback = std::function<void(bool applies)>;
  using CloseCallback = std::function<void()>;

  virtual ~Publisher() = default;

  // The service in use; a LocalPublisher with default settings until one is set.
  static Publisher& Get();
  static void Set(std::unique_ptr<Publisher> service);

  // --- the player. Cohort() is cheap and constant for the whole run.
  virtual const std::string& Cohort() const = 0;
  virtual bool IsRegionalBuild() const = 0;

  // --- reports
  virtual void ReportGameStarted(const std::string& level, const GameProperties& properties = {}) = 0;
  virtual void ReportGameFinished(bool completed, double score, const std::string& level) = 0;

  // --- advertising
  virtual void ShowBanner() = 0;
  virtual void HideBanner() = 0;
  // Replaces the four display conditions for the rest of the run.
  virtual void SetInterstitialConditions(const InterstitialConditions& conditions) = 0;
  // Shows an interstitial if the display conditions allow it. Conditions given here replace the
  // current ones first (as SetInterstitialConditions) and then apply to this request.
  virtual void ShowInterstitial(std::optional<InterstitialConditions> conditions = std::nullopt) = 0;
  virtual bool IsRewardedVideoAvailable() = 0;
  // `tag` names the placement ("ShopOffer"); empty for none.
  void ShowRewardedVideo(WatchedCallback onDone, const std::string& tag = "");

  // --- consent
  virtual void AskConsentApplies(ConsentCallback onAnswer) = 0;
  virtual void ShowConsentBanner() = 0;
  virtual void OpenConsentSettings(CloseCallback onClose) = 0;

  // --- cross-promotion
  virtual void ShowCrossPromotion() = 0;
  virtual void HideCrossPromotion() = 0;

  // --- driven by PublisherHook once per frame
  // True while an ad or the consent screen covers the game.
  virtual bool PausesGame() const = 0;
  // Advances the publisher's clock and whatever is on screen by `seconds` of real time.
  virtual void Update(float seconds) = 0;
  // Runs the callbacks that became due before this frame.
  void DeliverCallbacks();
  void SceneChanged();
  // Cohort, display conditions and pacing state, for the development overlay.
  virtual std::string StateText() const = 0;

  // --- headless outcomes from the script (a service with real ads ignores them)
  static void ScriptAd(AdOutcome outcome) { Get().ApplyScriptedAd(outcome); }
  static void ScriptConsent(bool applies) { Get().ApplyScriptedConsent(applies); }
  static void ScriptRegional(bool on) { Get().ApplyScriptedRegional(on); }

 protected:
  Publisher();
  // The service's side of ShowRewardedVideo, DeliverCallbacks and SceneChanged.
  virtual void OpenRewardedVideo(WatchedCallback onDone, const std::string& tag) = 0;
  virtual void DeliverServiceCallbacks() = 0;
  virtual void ServiceSceneChanged() = 0;
  virtual void ApplyScriptedAd(AdOutcome outcome) = 0;
  virtual void ApplyScriptedConsent(bool applies) = 0;
  virtual void ApplyScriptedRegional(bool on) = 0;

 private:
  // Answers held for the next frame, and the scene they belong to; shared with the callbacks
  // handed to the service, which may outlive it.
  struct Answers;
  std::shared_ptr<Answers> answers_;
};

}  // namespace snake
