/*
 * Hides every child before showing the drawn one, so exactly one is active whatever the scene had
 * switched on.
 */
#include "presentation/random_smile.h"

#include "platform/core/scene_object.h"
#include "presentation/look_random.h"

namespace snake {

void RandomSmile::OnStart() {
  SceneObject& o = Object();
  int count = o.ChildCount();
  if (count == 0) return;
  for (int i = 0; i < count; ++i) o.Child(i).Activate(false);
  o.Child(LookRandom::Stream().Int(0, count)).Activate(true);
}

}  // namespace snake
