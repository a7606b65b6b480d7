// Decides whether an interstitial may appear now, from the four display conditions and what has
// happened so far: when the last interstitial was shown, how many games have finished since, and
// when the last rewarded video ended. Times are on the publisher's clock, passed in by the caller.
#pragma once

#include <string>

#include "platform/publisher/publisher.h"

namespace snake {

enum class InterstitialRefusal { None, BeforeFirst, Between, GamesBetween, AfterRewarded };

// The `reason` of a refused `interstitial` event: "before_first", "between", "games_between",
// "after_rewarded"; "" for None.
const char* RefusalReason(InterstitialRefusal refusal);

class InterstitialPacing {
 public:
  explicit InterstitialPacing(const InterstitialConditions& conditions = {}) : conditions_(conditions) {}

  void SetConditions(const InterstitialConditions& conditions) { conditions_ = conditions; }
  const InterstitialConditions& Conditions() const { return conditions_; }

  // The first condition, in the order above, that refuses an interstitial at `now`.
  InterstitialRefusal Check(double now) const;

  void Shown(double now);
  void GameFinished() { ++gamesSinceLast_; }
  void RewardedEnded(double now) { lastRewardedEnd_ = now; }

  int ShownCount() const { return shownCount_; }
  int GamesSinceLast() const { return gamesSinceLast_; }
  std::string Describe(double now) const;

 private:
  InterstitialConditions conditions_;
  int shownCount_ = 0;
  double lastShown_ = 0;
  int gamesSinceLast_ = 0;
  double lastRewardedEnd_ = -1;  // negative: no rewarded video has ended yet
};

}  // namespace snake
