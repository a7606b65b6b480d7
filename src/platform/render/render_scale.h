// The share of the window's width and height the scene is drawn at, from 0.5 to 1: below 1 the
// scene is drawn smaller, stretched over the window, and the interface is drawn over it at full
// size, so that a weak device keeps its frame rate. Either fixed (a setting) or chosen from the
// frame times the window reports: drawing costs about as much as the pixels drawn, so when the
// frames take longer than the budget the scale drops to what should fit, and when they take well
// under it the scale climbs back towards 1. Where a smaller picture turns out no quicker, the scale
// goes back to where it was and stays. Headless runs draw at a fixed 1 unless told otherwise.
#pragma once

namespace snake {

class RenderScale {
 public:
  static constexpr float kLowest = 0.5f;
  static constexpr float kHighest = 1.0f;
  // Four fifths of a frame at 60 a second: room for the wait and the swap.
  static constexpr double kBudgetSeconds = 0.8 / 60;
  // Frames let pass after a change before timing (shaders compile on first use), and frames timed.
  static constexpr int kSettleFrames = 30;
  static constexpr int kTimedFrames = 60;

  static float Current();
  // A fixed scale, clamped to [0.5, 1]; choosing stops.
  static void Set(float scale);
  // From now on chosen from the frame times, starting at full size.
  static void ChooseAutomatically(double budgetSeconds = kBudgetSeconds);
  static bool Automatic();
  // The time a frame took to work out and draw, without the wait for the next tick.
  static void NoteFrameTime(double seconds);
  // Fixed at 1 (tests).
  static void Reset();
};

}  // namespace snake
