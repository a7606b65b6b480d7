// Drives the publisher from the frame loop: advances its clock every frame, pauses the game while
// an ad or the consent screen is on screen (the ad's countdown runs in PausedFrame) and delivers
// the publisher's callbacks at the start of the game frame after the ad has ended.
#pragma once

#include "platform/core/loop.h"

namespace snake {

class PublisherHook : public FrameHook {
 public:
  void PollInput() override;
  bool PausesGame() const override;
  void PausedFrame(float realFrameTime) override;
  void SceneLoaded(Scene& scene) override;
};

}  // namespace snake
