// A group of alternative fruits: the holder's children are the alternatives, each holding one
// Food, and exactly one of them is shown per level, drawn when the level is created. The cohort
// decides which alternatives take part in the draw, always counted from the first child, so the
// order of the children is part of the level design: in the default cohorts the last two never
// appear; in the incremental cohorts each fruit upgrade level admits one more.
#pragma once

#include "platform/content/fields.h"
#include "platform/core/scene.h"

namespace snake {

class FoodHolder : public Component {
  SNAKE_COMPONENT(FoodHolder)
 public:
  static void DeclareFields(Fields<FoodHolder>&) {}

  void OnCreate() override;

  // How many of the first alternatives take part in the draw, for `fruitCount` fruits in the
  // current cohort at fruit upgrade level `fruitsLevel`; at most 1 means the first is shown.
  static int Choices(int fruitCount, int fruitsLevel);

 private:
  // The shop's fruit upgrade level (IncrementalManager::fruitsLevel); 0 without a shop.
  static int FruitsLevel();
};

}  // namespace snake
