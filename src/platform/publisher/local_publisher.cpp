/*
 * Plays the ad and consent services with timers, logged events and a queue of callbacks. A request
 * opens an ad or logs a refusal, Update moves the clock and ends whatever has run its time, and
 * EndAd clears the screen before it queues the answer. Callbacks pass through Later into pending_
 * and run at the next DeliverServiceCallbacks, so none runs inside the request that supplied it.
 */
#include "platform/publisher/local_publisher.h"

#include <algorithm>
#include <cstdio>

#include "platform/core/log.h"

namespace snake {
namespace {

// Frame times add up in small steps; a countdown of 5 s must end on the 300th 1/60 s frame.
constexpr double kTimeEpsilon = 1e-6;

bool Reached(double elapsed, double length) { return elapsed + kTimeEpsilon >= length; }

std::string JoinProperties(const GameProperties& properties) {
  std::string text;
  for (const auto& [key, value] : properties) {
    if (!text.empty()) text += ", ";
    text += key + "=" + value;
  }
  return text;
}

}  // namespace

LocalPublisher::LocalPublisher(const PublisherConfig& config)
    : config_(config),
      random_(config.seed),
      regional_(config.regional),
      consentApplies_(config.consentApplies),
      pacing_(config.interstitials) {
  // May draw from random_, so the stream must be seeded first; later fill draws continue the same
  // stream. A PublisherError thrown here leaves no object behind.
  cohort_ = ResolveCohort(config.cohort, config.statePath, random_);
}

void LocalPublisher::Emit(const char* name, std::vector<EventField> fields) const {
  // Each event of this class goes through here, which is what puts the cohort on all of them as
  // the last field.
  fields.emplace_back("cohort", cohort_);
  EventLog::Emit(name, std::move(fields));
}

// --- reports

void LocalPublisher::ReportGameStarted(const std::string& level, const GameProperties& properties) {
  std::vector<EventField> fields{{"level", level}};
  if (!properties.empty()) fields.emplace_back("properties", JoinProperties(properties));
  Emit("game_started", std::move(fields));
}

void LocalPublisher::ReportGameFinished(bool completed, double score, const std::string& level) {
  pacing_.GameFinished();
  Emit("game_finished", {{"completed", completed}, {"score", score}, {"level", level}});
}

// --- banner and cross-promotion

void LocalPublisher::SetBanner(bool shown) {
  banner_ = shown;
  Emit("banner", {{"shown", shown}});
}

void LocalPublisher::SetCrossPromotion(bool shown) {
  crossPromo_ = shown;
  Emit("cross_promo", {{"shown", shown}});
}

// --- interstitials

void LocalPublisher::SetInterstitialConditions(const InterstitialConditions& c) {
  pacing_.SetConditions(c);
  Emit("interstitial_conditions", {{"first", c.secondsBeforeFirst},
                                   {"between", c.secondsBetween},
                                   {"games", c.gamesBetween},
                                   {"after_rewarded", c.secondsAfterRewarded}});
}

void LocalPublisher::ShowInterstitial(std::optional<InterstitialConditions> conditions) {
  // New conditions stay in force even when this request is then refused. An open ad or consent
  // screen is checked before the pacing; an empty reason lets the ad open, so RefusalReason must
  // give a non-empty text for each real refusal.
  if (conditions) SetInterstitialConditions(*conditions);
  std::string reason = PausesGame() ? "ad_showing" : RefusalReason(pacing_.Check(now_));
  if (!reason.empty()) {
    lastRefusal_ = reason;
    lastRefusalAt_ = now_;
    Emit("interstitial", {{"shown", false}, {"reason", reason}, {"clock", now_}});
    return;
  }
  // The wait between interstitials runs from the opening: after one shown at 100 s, a 60 s wait is
  // over at 160 s, the ad's own time included.
  pacing_.Shown(now_);
  ad_ = ShowingAd{AdKind::Interstitial, "", 0, config_.interstitialSeconds};
  adPlan_ = AdOutcome::Watch;
  Emit("interstitial", {{"shown", true}, {"reason", ""}, {"clock", now_}});
}

// --- rewarded videos

bool LocalPublisher::DrawFill() {
  // A scripted outcome overrides the configured fill, and both Watch and Close count as filled.
  // Under Rate each call takes a new draw: against a rate of 0.25, a draw of 0.2 fills and 0.25
  // does not.
  if (scriptedAd_) return *scriptedAd_ != AdOutcome::Unavailable;
  switch (config_.fill) {
    case RewardedFill::Always: return true;
    case RewardedFill::Never: return false;
    case RewardedFill::Rate: return random_.NextUnit() < config_.fillRate;
  }
  return false;
}

// Asked every second by some screens: only a change of answer is worth an event.
bool LocalPublisher::IsRewardedVideoAvailable() {
  bool available = !PausesGame() && DrawFill();
  // lastAvailability_ starts empty, which differs from both answers, so the first question is
  // logged too.
  if (lastAvailability_ != available) Emit("rewarded_available", {{"available", available}});
  lastAvailability_ = available;
  return available;
}

void LocalPublisher::RefuseRewarded(WatchedCallback onDone, const std::string& tag, const char* outcome) {
  Emit("rewarded", {{"tag", tag}, {"outcome", outcome}, {"clock", now_}});
  if (onDone) Later([onDone = std::move(onDone)] { onDone(false); });
}

void LocalPublisher::OpenRewardedVideo(WatchedCallback onDone, const std::string& tag) {
  if (PausesGame()) return RefuseRewarded(std::move(onDone), tag, "refused");
  if (!DrawFill()) return RefuseRewarded(std::move(onDone), tag, "unavailable");
  ad_ = ShowingAd{AdKind::Rewarded, tag, 0, config_.rewardedSeconds};
  adPlan_ = scriptedAd_.value_or(AdOutcome::Watch);
  adCallback_ = std::move(onDone);
  Emit("rewarded", {{"tag", tag}, {"outcome", "shown"}, {"clock", now_}});
}

// Needs an open ad, which the callers check. The ad is copied before it is cleared, so its tag and
// time are still there for the events. An interstitial leaves early: it has no callback and does
// not start the after-rewarded wait, while a rewarded video starts that wait whether it was
// watched or closed.
void LocalPublisher::EndAd(bool watched) {
  ShowingAd ended = *ad_;
  ad_.reset();
  if (ended.kind == AdKind::Interstitial) {
    Emit("interstitial_closed", {{"seconds", ended.elapsed}});
    return;
  }
  pacing_.RewardedEnded(now_);
  Emit("rewarded", {{"tag", ended.tag}, {"outcome", watched ? "watched" : "closed"}, {"clock", now_}});
  if (WatchedCallback done = std::move(adCallback_)) Later([done = std::move(done), watched] { done(watched); });
  // A moved-from std::function is left in an unspecified state, and ServiceSceneChanged tests this
  // member when it counts dropped callbacks.
  adCallback_ = nullptr;
}

void LocalPublisher::PressAdClose() {
  if (ad_) EndAd(false);
}

void LocalPublisher::PressAdFinish() {
  if (ad_ && ad_->CanFinish()) EndAd(true);
}

// --- consent

void LocalPublisher::AskConsentApplies(ConsentCallback onAnswer) {
  Emit("consent", {{"call", "ask"}});
  Later([this, onAnswer = std::move(onAnswer)] {
    Emit("consent", {{"call", "answer"}, {"applies", consentApplies_}});
    if (onAnswer) onAnswer(consentApplies_);
  });
}

void LocalPublisher::ShowConsentBanner() { Emit("consent", {{"call", "banner"}}); }

void LocalPublisher::OpenConsentSettings(CloseCallback onClose) {
  consentScreenOpen_ = true;
  consentScreenElapsed_ = 0;
  consentClose_ = std::move(onClose);
  Emit("consent", {{"call", "settings_open"}});
}

void LocalPublisher::PressConsentClose() {
  if (!consentScreenOpen_) return;
  consentScreenOpen_ = false;
  Emit("consent", {{"call", "settings_closed"}});
  if (CloseCallback close = std::move(consentClose_)) Later(std::move(close));
  consentClose_ = nullptr;
}

void LocalPublisher::ApplyScriptedConsent(bool applies) { consentApplies_ = applies; }

void LocalPublisher::ApplyScriptedRegional(bool on) {
  regional_ = on;
  Emit("regional", {{"on", on}});
}

// --- the frame

void LocalPublisher::Update(float seconds) {
  now_ += seconds;
  if (consentScreenOpen_) {
    consentScreenElapsed_ += seconds;
    if (!config_.playerControlsAds && Reached(consentScreenElapsed_, config_.consentScreenSeconds))
      PressConsentClose();
  }
  if (!ad_) return;
  ad_->elapsed += seconds;
  // The elapsed time has already advanced, so CanFinish can still turn true for the finish button;
  // only the automatic ending is skipped.
  if (config_.playerControlsAds) return;
  bool closesEarly = ad_->kind == AdKind::Rewarded && adPlan_ == AdOutcome::Close;
  // A planned close never comes later than the video's own end: with closeAfterSeconds at 1, a 5 s
  // video closes at 1 s and a 0.5 s video at 0.5 s.
  if (closesEarly && Reached(ad_->elapsed, std::min<double>(config_.closeAfterSeconds, ad_->length)))
    EndAd(false);
  else if (!closesEarly && Reached(ad_->elapsed, ad_->length))
    EndAd(true);
}

void LocalPublisher::DeliverServiceCallbacks() {
  // After the swap a running callback may call Later: the new call goes to pending_ for the next
  // delivery, and the vector being walked does not change.
  delivering_.swap(pending_);
  for (auto& call : delivering_) call();
  delivering_.clear();
}

void LocalPublisher::ServiceSceneChanged() {
  // Counted before clearing: two queued calls and an open video with a callback give 3. The ad
  // itself stays open and still ends through EndAd, which then finds no callback to queue.
  size_t dropped = pending_.size() + (adCallback_ ? 1 : 0) + (consentClose_ ? 1 : 0);
  pending_.clear();
  adCallback_ = nullptr;
  consentClose_ = nullptr;
  if (dropped > 0) Log::Message("publisher: " + std::to_string(dropped) + " callback(s) of the old scene dropped");
}

std::string LocalPublisher::StateText() const {
  char buf[160];
  std::string text = "cohort: \"" + cohort_ + "\"" + (regional_ ? " (regional build)" : "") + "\n";
  text += pacing_.Describe(now_) + "\n";
  if (lastRefusal_.empty()) {
    text += "last interstitial refusal: none\n";
  } else {
    std::snprintf(buf, sizeof buf, "last interstitial refusal: %s at %.1f s\n", lastRefusal_.c_str(), lastRefusalAt_);
    text += buf;
  }
  std::snprintf(buf, sizeof buf, "publisher clock: %.1f s", now_);
  text += buf;
  if (ad_) {
    std::snprintf(buf, sizeof buf, "; showing %s \"%s\", %.1f s left",
                  ad_->kind == AdKind::Rewarded ? "rewarded" : "interstitial", ad_->tag.c_str(), ad_->SecondsLeft());
    text += buf;
  }
  return text;
}

}  // namespace snake
