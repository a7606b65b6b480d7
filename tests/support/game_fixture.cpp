/*
 * Finds the placed level among the scene's roots, passing over those already destroyed.
 */
#include "support/game_fixture.h"

#include "flow/level_type.h"

namespace snake::testing {

SceneObject* GameFixture::PlacedLevel() {
  for (SceneObject* root : CurrentScene().Roots())
    if (!root->IsDestroyed() && root->GetComponent<LevelType>()) return root;
  return nullptr;
}

}  // namespace snake::testing
