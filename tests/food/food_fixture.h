// The running game with helpers to place fruits: copies of the real fruit templates put where the
// test wants them, optionally with their fields changed before the fruit comes into being.
#pragma once

#include <functional>
#include <string>

#include "food/food.h"
#include "support/game_fixture.h"
#include "platform/audio/install.h"
#include "platform/content/content.h"
#include "snake/snake_controller_vertical.h"

namespace snake::testing {

class FoodFixture : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    InstallAudio();  // the head carries the eating sound
  }

  SnakeControllerVertical& Snake() { return *Controller().SCV.Get(); }
  Vector3 HeadPosition() { return Snake().GetTransform().Position(); }

  // A copy of `templ` ("food/orange") at `position`; `edit` may change its Food before the fruit
  // first becomes active.
  Food& PlaceFruit(const std::string& templ, Vector3 position,
                   const std::function<void(Food&)>& edit = nullptr) {
    SceneObject& shelf = CurrentScene().CreateObject("Shelf");
    shelf.Activate(false);
    SceneObject& group = Spawn(Content::Template(templ), position, Quaternion{}, &shelf.GetTransform());
    Food* food = group.GetComponentInChildren<Food>(/*includeInactive=*/true);
    if (edit) edit(*food);
    shelf.Activate(true);
    return *food;
  }
};

}  // namespace snake::testing
