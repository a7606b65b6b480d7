// The seeded random player: `snake --headless --monkey SEED --seconds S`. Each frame it may put a
// finger down and drag it about, hold a key, press a button that can be pressed now, or change
// what the next rewarded videos do, every choice drawn from its own stream seeded by SEED and
// delivered through the script's handlers, so it reaches the game exactly as a script does. The
// same seed repeats the same run.
//
// Its soft-lock detector fails the run when for kSoftLockSeconds of game frames in a row the player
// had no way on: no button to press and no play going on (WayForward), frames under an ad included
// (an ad that never ends is a lock too).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/app/script_player.h"
#include "platform/core/loop.h"
#include "platform/core/random.h"

namespace snake {

class Monkey : public FrameHook {
 public:
  static constexpr double kSoftLockSeconds = 30;

  Monkey(uint64_t seed, ScriptHandlers handlers);
  // The loop whose current scene it plays; before the first frame.
  void Attach(FrameLoop& loop) { loop_ = &loop; }

  void PollInput() override;
  void PausedFrame(float realFrameTime) override;
  void AfterLayout(Scene& scene) override;

  bool SoftLocked() const { return softLocked_; }

  // Taken every minute of game frames, for a soak: what the scene holds and what the process uses.
  struct Sample {
    int minute = 0;
    int objects = 0, components = 0, routines = 0;
    long residentKb = 0, peakKb = 0;
  };
  const std::vector<Sample>& Samples() const { return samples_; }
  static std::string Describe(const Sample& s);
  // Seeds, counts of what it did and the longest stretch without a way on, for the log.
  std::string Summary() const;

 private:
  void Touch(TouchPhase phase);
  void PressAButton(Scene& scene);

  RandomStream random_;
  ScriptHandlers handlers_;
  FrameLoop* loop_ = nullptr;
  uint64_t seed_;
  // A finger on the screen: where it is, where the drag heads and for how many more frames.
  bool touching_ = false;
  float x_ = 0, y_ = 0, dx_ = 0, dy_ = 0;
  int touchFrames_ = 0;
  std::string heldKey_;
  int keyFrames_ = 0;
  bool pausedThisFrame_ = false;
  int64_t framesWithoutWay_ = 0, longestWithoutWay_ = 0, frames_ = 0;
  bool softLocked_ = false;
  int touches_ = 0, keys_ = 0, presses_ = 0, adChoices_ = 0;
  std::vector<Sample> samples_;
  void TakeSample(Scene& scene);
};

}  // namespace snake
