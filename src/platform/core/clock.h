// The game's time. Frame time is this frame's length clamped to 0.1 s (fixed at 1/60 s headless);
// the physics step is 0.02 s; Now() is the game clock in seconds since the program started, running
// on across scene reloads and standing still while an ad is shown.
#pragma once

#include <cstdint>

namespace snake {

class Clock {
 public:
  static constexpr float kStepTime = 0.02f;
  static constexpr float kMaxFrameTime = 0.1f;
  static constexpr int kMaxStepsPerFrame = 5;

  static float FrameTime() { return frameTime_; }
  static float StepTime() { return kStepTime; }
  static double Now() { return now_; }
  // Number of the current frame, counting from 1 for the first frame run.
  static int64_t FrameCount() { return frame_; }
  // Fraction of a physics step that the frame lies past the last step, for drawing in between.
  static float StepBlend() { return stepBlend_; }

  // The frame rate the window holds (the game asks for 60).
  static void SetTargetFrameRate(int fps) { targetFrameRate_ = fps > 0 ? fps : 60; }
  static int TargetFrameRate() { return targetFrameRate_; }

  // Driven by the frame loop (and by tests).
  static void BeginFrame(float frameTime);
  static void SetStepBlend(float blend) { stepBlend_ = blend; }
  static void Reset();

 private:
  static inline float frameTime_ = 1.0f / 60.0f;
  static inline double now_ = 0;
  static inline int64_t frame_ = 0;
  static inline float stepBlend_ = 0;
  static inline int targetFrameRate_ = 60;
};

}  // namespace snake
