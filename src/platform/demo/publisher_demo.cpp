/*
 * Plays a fixed sequence of publisher calls. OnStart makes the immediate ones and starts a
 * routine, which then paces the interstitial, two rewarded videos and the final report. The
 * routine and the video callback meet in one flag: it is raised when a video is offered, and the
 * routine polls it each frame until the callback lowers it.
 */
#include "platform/demo/publisher_demo.h"

#include "platform/core/log.h"
#include "platform/publisher/publisher.h"

namespace snake {

void PublisherDemo::DeclareFields(Fields<PublisherDemo>& f) {
  f.Field("level", &PublisherDemo::level)
      .Field("interstitialAt", &PublisherDemo::interstitialAt)
      .Field("firstVideoAt", &PublisherDemo::firstVideoAt)
      .Field("secondVideoDelay", &PublisherDemo::secondVideoDelay)
      .Field("firstTag", &PublisherDemo::firstTag)
      .Field("secondTag", &PublisherDemo::secondTag)
      .Field("videosWatched", &PublisherDemo::videosWatched)
      .Field("videosStopped", &PublisherDemo::videosStopped)
      .Field("privacyButtonShown", &PublisherDemo::privacyButtonShown)
      .Field("finished", &PublisherDemo::finished);
}

void PublisherDemo::OnStart() {
  Publisher& publisher = Publisher::Get();
  const std::string levelText = std::to_string(level);
  publisher.ReportGameStarted(levelText);
  publisher.ShowBanner();
  if (!publisher.IsRegionalBuild()) publisher.ShowCrossPromotion();
  publisher.AskConsentApplies([this](bool applies) { privacyButtonShown = applies; });
  publisher.ShowConsentBanner();
  StartRoutine(Run());
}

// As the level flow's video buttons do: a video closed early grants nothing and says so.
void PublisherDemo::OfferVideo(const std::string& tag) {
  // Raised before the call, so a callback that runs at once still leaves it false; raised
  // afterwards, it would stay true and Run would wait forever.
  waiting_ = true;
  Publisher::Get().ShowRewardedVideo(
      [this](bool watched) {
        waiting_ = false;
        if (watched) ++videosWatched;
        else {
          ++videosStopped;
          Log::Message("YouStopped");
        }
      },
      tag);
}

Routine PublisherDemo::Run() {
  co_await Seconds{interstitialAt};
  Publisher::Get().ShowInterstitial();
  // Both times count from the start, so only the difference is left to wait: 1.0 - 0.5 gives 0.5
  // seconds.
  co_await Seconds{firstVideoAt - interstitialAt};
  OfferVideo(firstTag);
  while (waiting_) co_await NextFrame{};
  co_await Seconds{secondVideoDelay};
  OfferVideo(secondTag);
  while (waiting_) co_await NextFrame{};
  // Reached only after both callbacks have come, whether the videos were watched or stopped.
  Publisher::Get().ReportGameFinished(false, 0.0, std::to_string(level));
  finished = true;
}

}  // namespace snake
