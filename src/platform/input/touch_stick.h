// The floating touch stick: it is anchored where its touch begins and reads how far, and which
// way, the touch has been dragged from there. The drag is measured in screen pixels against the
// handle's travel (half the widget's on-screen size), so the reading reaches the edge of the unit
// disc when the handle reaches the edge of the widget. Readings shorter than the dead zone are
// zero, so a tap or a resting thumb never steers.
#pragma once

#include "platform/math/vector.h"

namespace snake {

class TouchStick {
 public:
  static constexpr float kDefaultTravel = 75;     // pixels
  static constexpr float kDefaultDeadZone = 0.1f;  // share of the travel

  void SetTravel(float pixels) { travel_ = pixels > 1 ? pixels : 1; }
  float Travel() const { return travel_; }
  void SetDeadZone(float share) { deadZone_ = share < 0 ? 0 : share; }
  float DeadZone() const { return deadZone_; }

  void Begin(int touchId, Vector2 position);
  void Move(Vector2 position) { position_ = position; }
  void End() { engaged_ = false; }

  bool Engaged() const { return engaged_; }
  int TouchId() const { return touchId_; }
  Vector2 Origin() const { return origin_; }
  // In the unit disc; zero while not engaged or inside the dead zone.
  Vector2 Value() const;
  // Where the handle is drawn: the origin plus the reading times the travel, in pixels.
  Vector2 HandlePosition() const;

 private:
  float travel_ = kDefaultTravel;
  float deadZone_ = kDefaultDeadZone;
  bool engaged_ = false;
  int touchId_ = 0;
  Vector2 origin_;
  Vector2 position_;
};

}  // namespace snake
