/*
 * Advances the game clock by clamped frame times: a 0.25 s frame adds 0.1 s, a negative one
 * nothing.
 */
#include "platform/core/clock.h"

namespace snake {

void Clock::BeginFrame(float frameTime) {
  if (frameTime < 0) frameTime = 0;
  if (frameTime > kMaxFrameTime) frameTime = kMaxFrameTime;
  frameTime_ = frameTime;
  now_ += frameTime;
  ++frame_;
}

// The target frame rate is kept.
void Clock::Reset() {
  frameTime_ = 1.0f / 60.0f;
  now_ = 0;
  frame_ = 0;
  stepBlend_ = 0;
}

}  // namespace snake
