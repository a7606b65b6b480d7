/*
 * Answers whether an interstitial may appear by comparing the caller's clock with a few remembered
 * times and counts. Check only reads that state, so a caller that goes on to show the ad must call
 * Shown, which restarts both the wait and the game count. RefusalReason and Describe turn the
 * answer and the state into text.
 */
#include "platform/publisher/interstitial_pacing.h"

#include <cstdio>

namespace snake {
namespace {

bool On(double condition) { return condition >= 0; }

std::string Seconds(double condition) {
  if (!On(condition)) return "off";
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g s", condition);
  return buf;
}

}  // namespace

const char* RefusalReason(InterstitialRefusal refusal) {
  switch (refusal) {
    case InterstitialRefusal::None: return "";
    case InterstitialRefusal::BeforeFirst: return "before_first";
    case InterstitialRefusal::Between: return "between";
    case InterstitialRefusal::GamesBetween: return "games_between";
    case InterstitialRefusal::AfterRewarded: return "after_rewarded";
  }
  return "";
}

// The tests run in a fixed order and the first failure is returned. With conditions 60, 60, 2 and
// 30, a first request at 59 s gives BeforeFirst; at 60 s with one game finished it gives
// GamesBetween, since the game count holds back the first interstitial too.
InterstitialRefusal InterstitialPacing::Check(double now) const {
  const InterstitialConditions& c = conditions_;
  if (shownCount_ == 0 && On(c.secondsBeforeFirst) && now < c.secondsBeforeFirst)
    return InterstitialRefusal::BeforeFirst;
  if (shownCount_ > 0 && On(c.secondsBetween) && now - lastShown_ < c.secondsBetween)
    return InterstitialRefusal::Between;
  if (c.gamesBetween >= 0 && gamesSinceLast_ < c.gamesBetween) return InterstitialRefusal::GamesBetween;
  if (lastRewardedEnd_ >= 0 && On(c.secondsAfterRewarded) && now - lastRewardedEnd_ < c.secondsAfterRewarded)
    return InterstitialRefusal::AfterRewarded;
  return InterstitialRefusal::None;
}

void InterstitialPacing::Shown(double now) {
  ++shownCount_;
  lastShown_ = now;
  gamesSinceLast_ = 0;
}

std::string InterstitialPacing::Describe(double now) const {
  const InterstitialConditions& c = conditions_;
  std::string games = c.gamesBetween >= 0 ? std::to_string(c.gamesBetween) : "off";
  char buf[256];
  std::snprintf(buf, sizeof buf,
                "interstitial conditions: first %s, between %s, games %s, after rewarded %s\n"
                "interstitials shown: %d; games since last: %d",
                Seconds(c.secondsBeforeFirst).c_str(), Seconds(c.secondsBetween).c_str(), games.c_str(),
                Seconds(c.secondsAfterRewarded).c_str(), shownCount_, gamesSinceLast_);
  std::string text = buf;
  // lastShown_ means something only after a first showing; before that its 0 would print a false
  // age.
  if (shownCount_ > 0) {
    std::snprintf(buf, sizeof buf, "; last %.1f s ago", now - lastShown_);
    text += buf;
  }
  if (lastRewardedEnd_ >= 0) {
    std::snprintf(buf, sizeof buf, "; rewarded ended %.1f s ago", now - lastRewardedEnd_);
    text += buf;
  }
  return text;
}

}  // namespace snake
