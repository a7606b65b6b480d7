/*
 * Combines the registered play test with a scan of the scene's live buttons.
 */
#include "platform/ui/way_forward.h"

#include "platform/core/scene.h"
#include "platform/ui/button.h"

namespace snake {
namespace {

WayForward::PlayTest& Test() {
  // Built on first use, so registering does not depend on static initialisation order.
  static WayForward::PlayTest test;
  return test;
}

}  // namespace

void WayForward::SetPlayTest(PlayTest test) { Test() = std::move(test); }

// Without a registered test the answer is false; calling an empty std::function would throw.
bool WayForward::PlayGoesOn(Scene& scene) { return Test() && Test()(scene); }

std::vector<Button*> WayForward::PressableButtons(Scene& scene) {
  std::vector<Button*> buttons;
  for (Component* c : scene.AllComponents())
    if (auto* b = dynamic_cast<Button*>(c); b && b->IsAlive() && b->CanBePressed()) buttons.push_back(b);
  return buttons;
}

bool WayForward::Exists(Scene& scene) { return PlayGoesOn(scene) || !PressableButtons(scene).empty(); }

}  // namespace snake
