// A star pickup, fed to the fever gauge instead of fruits in the star cohorts ("starFever",
// "starFever_newIncremental"); in every other cohort it switches itself off and is never seen.
// When the snake's head takes it, the gauge counts one pickup, the star's look gives way to its
// pick-up effect, and the star is gone a second later. It counts once: touching it again during
// that second takes nothing more.
//
// Content shape: a trigger collider on the star's object, its look (a mesh renderer) as the first
// child and its pick-up effect, hidden until the star is taken, as the last child.
#pragma once

#include "platform/content/fields.h"
#include "platform/core/scene.h"

namespace snake {

class Star : public Component {
  SNAKE_COMPONENT(Star)
 public:
  // Seconds between the take and the star's end.
  static constexpr float kLifetimeAfterTake = 1;

  static void DeclareFields(Fields<Star>& f) { f.Field("taken", &Star::taken_); }

  void OnCreate() override;
  void OnVolumeEnter(const Collision& other) override;

  bool Taken() const { return taken_; }

 private:
  bool taken_ = false;
};

}  // namespace snake
