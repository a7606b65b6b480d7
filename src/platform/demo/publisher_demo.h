// A small scene component that calls the publisher the way the level flow does: reports the game
// started, shows the banner, the cross-promotion and the consent banner, asks whether consent
// applies, asks for an interstitial (which the display conditions refuse this early), offers two
// rewarded videos with placement tags and reports the game finished. The publisher demo content
// (tests/fixtures/publisher_demo) runs it headless to show the calls and outcomes in the event log.
#pragma once

#include <string>

#include "platform/content/fields.h"
#include "platform/core/component.h"
#include "platform/core/routine.h"

namespace snake {

class PublisherDemo : public Component {
  SNAKE_COMPONENT(PublisherDemo)
 public:
  int level = 1;
  float interstitialAt = 0.5f;  // game seconds after start
  float firstVideoAt = 1.0f;
  float secondVideoDelay = 1.0f;  // after the first video's callback
  std::string firstTag = "FirstOffer";
  std::string secondTag = "SecondOffer";

  // Runtime state, for dumps and tests.
  int videosWatched = 0;
  int videosStopped = 0;
  bool privacyButtonShown = false;
  bool finished = false;

  static void DeclareFields(Fields<PublisherDemo>& f);
  void OnStart() override;

 private:
  Routine Run();
  void OfferVideo(const std::string& tag);
  bool waiting_ = false;
};

}  // namespace snake
