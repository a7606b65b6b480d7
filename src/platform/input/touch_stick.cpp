/*
 * Begin anchors the stick, and both readers divide the drag from that anchor by the travel, so
 * length 1 is the edge.
 */
#include "platform/input/touch_stick.h"

namespace snake {

void TouchStick::Begin(int touchId, Vector2 position) {
  engaged_ = true;
  touchId_ = touchId;
  origin_ = position;
  position_ = position;
}

Vector2 TouchStick::Value() const {
  if (!engaged_) return {};
  Vector2 v = (position_ - origin_) / travel_;
  float length = v.Length();
  if (length < deadZone_) return {};
  // With a travel of 75, a drag of 150 pixels right gives (2, 0), cut to (1, 0); 6 pixels give
  // 0.08, under the default dead zone.
  return length > 1 ? v / length : v;
}

// Ignores the dead zone, so the handle follows even a 6 pixel drag that Value reads as zero.
Vector2 TouchStick::HandlePosition() const {
  if (!engaged_) return origin_;
  Vector2 v = (position_ - origin_) / travel_;
  float length = v.Length();
  if (length > 1) v = v / length;
  return origin_ + v * travel_;
}

}  // namespace snake
