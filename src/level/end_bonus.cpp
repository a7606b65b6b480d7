/*
 * Turns one starting zone into a full row of bonus zones. OnStart hands over to BuildRow, which
 * spawns and numbers the copies from left to right. ShowTrailingChildren then sets which
 * end-of-row children each zone shows.
 */
#include "level/end_bonus.h"

#include <string>

#include "level/end_level_obstacle_set.h"
#include "platform/content/content.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace snake {

void EndBonus::DeclareFields(Fields<EndBonus>& f) {
  f.Field("startingPoint", &EndBonus::startingPoint)
      .Field("xMult", &EndBonus::xMult)
      .Field("xMultText", &EndBonus::xMultText)
      .Field("xMultImage", &EndBonus::xMultImage)
      .Field("bonus", &EndBonus::bonus)
      .Field("length", &EndBonus::length);
}

void EndBonus::OnStart() {
  if (startingPoint) BuildRow();
}

void EndBonus::BuildRow() {
  const Transform& self = GetTransform();
  for (int a = 0; a < length && bonus.IsSet(); ++a) {
    // The starting zone keeps its place, so copy 0 stands 8 units away and, at length 9, copy 8
    // stands at 72 and reads x10.
    const Vector3 position = self.Position() + Vector3{kSpacing * static_cast<float>(a + 1), 0, 0};
    SceneObject& copy = Spawn(bonus, position, self.Rotation(), self.Parent());
    const bool last = a == length - 1;
    if (auto* zone = copy.GetComponent<EndBonus>()) {
      // A copy with this flag still set would build a row of its own in OnStart.
      zone->startingPoint = false;
      zone->xMult = a + 2;
      if (Text* text = zone->xMultText.Get()) {
        text->SetText("x" + std::to_string(a + 2));
        if (last) text->fontSize = kLastZoneFontSize;
      }
    }
    if (last) {
      if (auto* set = copy.GetComponentInChildren<EndLevelObstacleSet>(true)) GetScene().Destroy(set->Object());
    }
    ShowTrailingChildren(copy, last);
  }
  // Runs even when no copy was spawned, so the starting zone hides its own trailing children too.
  ShowTrailingChildren(Object(), false);
}

void EndBonus::ShowTrailingChildren(SceneObject& zone, bool show) const {
  // With 5 children here, indices 2 to 4 are switched; the bounds check skips indices a zone
  // lacks.
  const int k = Object().ChildCount();
  for (int i = k - kTrailingChildren; i < k; ++i) {
    if (i >= 0 && i < zone.ChildCount()) zone.Child(i).Activate(show);
  }
}

}  // namespace snake
