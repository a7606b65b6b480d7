// What a player learns by watching one moving hazard: where it has been over the last seconds,
// and from that, the beat it repeats (its period) and where it will be a moment from now. Nothing
// is read from the hazard's settings: the track sees only the positions it is shown, so it serves
// blades that float, swing or spin and any other periodic mover alike.
#pragma once

#include <deque>
#include <optional>

#include "platform/math/vector.h"

namespace snake {

class HazardTrack {
 public:
  // `radius`: how far from its centre the hazard reaches.
  void See(double time, Vector3 centre, float radius);
  // Where it will be `ahead` seconds after the last sighting: the position one period (or a few)
  // earlier, once a full period has been watched; the last position for a hazard that keeps
  // still; nothing while the hazard has not shown its beat.
  std::optional<Vector3> Predict(double ahead) const;
  float Radius() const { return radius_; }
  Vector3 Last() const { return samples_.empty() ? Vector3{} : samples_.back().centre; }
  double Period() const { return period_; }
  // The box of every centre watched: where a hazard whose beat is not known yet may be.
  Vector3 ReachMin() const { return reachMin_; }
  Vector3 ReachMax() const { return reachMax_; }
  double Watched() const;

 private:
  struct Sample {
    double time;
    Vector3 centre;
  };
  void EstimatePeriod();
  float MatchError(double lag, double window) const;
  Vector3 At(double time) const;

  std::deque<Sample> samples_;
  float radius_ = 0;
  Vector3 reachMin_{}, reachMax_{};
  double period_ = 0;    // 0 while unknown
  bool still_ = false;   // has not moved while watched
  double lastEstimate_ = -1e9;
};

}  // namespace snake
