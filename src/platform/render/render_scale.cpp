#include "platform/render/render_scale.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace snake {

namespace {

// Scales move in twentieths, so that the target's size changes rarely and by clear steps.
constexpr float kStep = 0.05f;

struct State {
  float scale = RenderScale::kHighest;
  bool automatic = false;
  double budget = RenderScale::kBudgetSeconds;
  int seen = 0;  // frames since the last change
  std::array<double, RenderScale::kTimedFrames> times{};
  // The scale before the last step down and its median frame time: a renderer whose smaller
  // picture is no quicker (a software one, whose stretch over the window costs as much as the
  // pixels saved) goes back to it, and then stays.
  float above = 0;
  double aboveMedian = 0;
  bool holding = false;
};

// A step down that bought less than this share of the frame time did not pay.
constexpr double kWorthwhile = 0.95;

State& S() {
  static State state;
  return state;
}

float Clamped(float scale) { return std::clamp(scale, RenderScale::kLowest, RenderScale::kHighest); }

// The scale at which frames that take `median` at `scale` should take `target`.
float ScaleFor(float scale, double median, double target) {
  return scale * static_cast<float>(std::sqrt(target / median));
}

void Change(State& s, float scale) {
  s.scale = Clamped(scale);
  s.seen = 0;
}

}  // namespace

float RenderScale::Current() { return S().scale; }

void RenderScale::Set(float scale) {
  State& s = S();
  s.automatic = false;
  Change(s, scale);
}

void RenderScale::ChooseAutomatically(double budgetSeconds) {
  State& s = S();
  s.automatic = true;
  s.budget = budgetSeconds;
  s.above = 0;
  s.holding = false;
  Change(s, kHighest);
}

bool RenderScale::Automatic() { return S().automatic; }

void RenderScale::NoteFrameTime(double seconds) {
  State& s = S();
  if (!s.automatic) return;
  const int index = s.seen++ - kSettleFrames;
  if (index < 0) return;
  s.times[static_cast<size_t>(index)] = seconds;
  if (index + 1 < kTimedFrames) return;
  std::nth_element(s.times.begin(), s.times.begin() + kTimedFrames / 2, s.times.end());
  const double median = s.times[kTimedFrames / 2];
  s.seen = kSettleFrames;  // time the next stretch at the same scale unless it changes
  if (median <= 0 || s.holding) return;
  if (s.above > s.scale && median >= kWorthwhile * s.aboveMedian) {
    s.holding = true;
    Change(s, s.above);
    return;
  }
  if (median > s.budget && s.scale > kLowest) {
    // Down to a step below what should just fit.
    s.above = s.scale;
    s.aboveMedian = median;
    Change(s, std::floor(ScaleFor(s.scale, median, s.budget) / kStep) * kStep);
  } else if (median < 0.6 * s.budget && s.scale < kHighest) {
    // Up to what should take three quarters of the budget, so as not to swing back.
    const float up = std::floor(ScaleFor(s.scale, median, 0.75 * s.budget) / kStep) * kStep;
    if (up > s.scale) {
      s.above = 0;
      Change(s, up);
    }
  }
}

void RenderScale::Reset() { S() = State{}; }

}  // namespace snake
