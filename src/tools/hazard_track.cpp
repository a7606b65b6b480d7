#include "tools/hazard_track.h"

#include <algorithm>
#include <cmath>

namespace snake {
namespace {

constexpr double kKeepSeconds = 14;      // history kept
constexpr double kMinPeriod = 0.3;       // beats faster than this are taken as a blur
constexpr double kMaxPeriod = 7;
constexpr double kLagStep = 1.0 / 60.0;  // candidate periods, a frame apart
constexpr double kEstimateEvery = 0.5;   // seconds between fresh estimates
constexpr float kStillDistance = 0.02f;  // units a still hazard may appear to move
constexpr float kMatchError = 0.05f;     // mean distance at which a lag counts as the beat

}  // namespace

void HazardTrack::See(double time, Vector3 centre, float radius) {
  radius_ = radius;
  samples_.push_back({time, centre});
  while (!samples_.empty() && samples_.front().time < time - kKeepSeconds) samples_.pop_front();
  reachMin_ = reachMax_ = centre;
  for (const Sample& s : samples_) {
    reachMin_ = {std::min(reachMin_.x, s.centre.x), std::min(reachMin_.y, s.centre.y), std::min(reachMin_.z, s.centre.z)};
    reachMax_ = {std::max(reachMax_.x, s.centre.x), std::max(reachMax_.y, s.centre.y), std::max(reachMax_.z, s.centre.z)};
  }
  if (time - lastEstimate_ >= kEstimateEvery) {
    lastEstimate_ = time;
    EstimatePeriod();
  }
}

double HazardTrack::Watched() const {
  return samples_.size() < 2 ? 0 : samples_.back().time - samples_.front().time;
}

// The position at a past time, between the two sightings around it.
Vector3 HazardTrack::At(double time) const {
  auto it = std::lower_bound(samples_.begin(), samples_.end(), time,
                             [](const Sample& s, double t) { return s.time < t; });
  if (it == samples_.begin()) return samples_.front().centre;
  if (it == samples_.end()) return samples_.back().centre;
  const Sample& b = *it;
  const Sample& a = *(it - 1);
  const double span = b.time - a.time;
  const float f = span > 0 ? static_cast<float>((time - a.time) / span) : 0.0f;
  return a.centre + (b.centre - a.centre) * f;
}

// The mean distance between the last `window` seconds of the track and the same stretch `lag`
// seconds earlier.
float HazardTrack::MatchError(double lag, double window) const {
  const double now = samples_.back().time;
  float error = 0;
  int n = 0;
  for (double t = now - window; t <= now; t += 1.0 / 30.0, ++n) error += (At(t) - At(t - lag)).Length();
  return error / static_cast<float>(std::max(n, 1));
}

// The shortest lag at which the last stretch of the track repeats itself (compared over 0.6 of
// the lag, at least 1.5 s), found as the first good minimum of the mean distance.
void HazardTrack::EstimatePeriod() {
  const double watched = Watched();
  float spread = 0;
  for (const Sample& s : samples_) spread = std::max(spread, (s.centre - samples_.back().centre).Length());
  still_ = watched > 0.5 && spread < kStillDistance;
  if (still_) {
    period_ = 0;
    return;
  }
  // A beat once found is kept while the track still repeats at it.
  if (period_ > 0 && MatchError(period_, std::max(period_ * 0.6, 1.5)) < kMatchError) return;
  double best = 0;
  float bestError = kMatchError;
  for (double lag = kMinPeriod; lag <= kMaxPeriod; lag += kLagStep) {
    const double window = std::max(lag * 0.6, 1.5);
    if (lag + window > watched) break;
    float error = MatchError(lag, window);
    if (error < bestError) {
      bestError = error;
      best = lag;
    } else if (best > 0 && error > bestError * 2 + 0.02f) {
      break;  // past the first good minimum
    }
  }
  period_ = best;
}

std::optional<Vector3> HazardTrack::Predict(double ahead) const {
  if (samples_.empty()) return std::nullopt;
  if (still_) return samples_.back().centre;
  if (period_ <= 0) return std::nullopt;
  const double now = samples_.back().time;
  double back = std::ceil(ahead / period_) * period_;
  return At(now + ahead - back);
}

}  // namespace snake
