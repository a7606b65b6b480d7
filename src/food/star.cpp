/*
 * Turns the first touch by an eater, as Food::IsEater judges it, into one FeverBar step; without a
 * gauge that step is dropped, but the effect and the delayed destruction still follow.
 */
#include "food/star.h"

#include "flow/cohort.h"
#include "food/fever_bar.h"
#include "food/food.h"
#include "platform/core/event_log.h"
#include "platform/physics/collision.h"
#include "platform/render/mesh_renderer.h"

namespace snake {

void Star::OnCreate() {
  if (!cohort::IsStarFever()) Object().Activate(false);
}

void Star::OnVolumeEnter(const Collision& other) {
  if (taken_ || !other.object || !Food::IsEater(*other.object)) return;
  taken_ = true;
  EventLog::Emit("star_taken");
  if (cohort::IsStarFever())
    if (FeverBar* gauge = Singleton<FeverBar>::Instance()) gauge->CollectFruit();
  SceneObject& star = Object();
  const int children = star.ChildCount();
  if (children > 0) {
    star.Child(children - 1).Activate(true);
    // Switching off the renderer instead of the object keeps a sole child, which is look and
    // effect at once, active.
    if (auto* look = star.Child(0).GetComponent<MeshRenderer>()) look->SetEnabled(false);
  }
  GetScene().Destroy(star, kLifetimeAfterTake);
}

}  // namespace snake
