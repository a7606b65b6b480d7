/*
 * Walks from an object, itself included, up through its parents and combines the enabled groups it
 * meets. Each alpha is clamped before it is multiplied, so a group at 2 cannot brighten one at
 * 0.5.
 */
#include "platform/ui/fading_group.h"

#include <algorithm>

namespace snake {

float GroupAlpha(const SceneObject& object) {
  float alpha = 1;
  for (const SceneObject* o = &object; o; o = o->Parent())
    if (const FadingGroup* g = o->GetComponent<FadingGroup>(); g && g->Enabled()) alpha *= std::clamp(g->alpha, 0.0f, 1.0f);
  return alpha;
}

bool GroupInteractable(const SceneObject& object) {
  for (const SceneObject* o = &object; o; o = o->Parent())
    if (const FadingGroup* g = o->GetComponent<FadingGroup>(); g && g->Enabled() && !g->interactable) return false;
  return true;
}

}  // namespace snake
