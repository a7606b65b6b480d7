/*
 * Draws one alternative when the holder is created: the number of Food components found sets the
 * range, the children up to that number are switched off, and the drawn child is then switched on.
 */
#include "food/food_holder.h"

#include <algorithm>
#include <vector>

#include "flow/cohort.h"
#include "food/food.h"
#include "platform/core/random.h"
#include "ui/incremental_manager.h"

namespace snake {

int FoodHolder::Choices(int fruitCount, int fruitsLevel) {
  if (cohort::IsIncremental()) return std::min(fruitsLevel + 2, fruitCount);
  return fruitCount - 2;
}

int FoodHolder::FruitsLevel() {
  const IncrementalManager* shop = Singleton<IncrementalManager>::Instance();
  return shop ? shop->fruitsLevel : 0;
}

void FoodHolder::OnCreate() {
  std::vector<Food*> fruits;
  Object().GetComponentsInChildren(fruits);
  int n = static_cast<int>(fruits.size());
  int k = Choices(n, FruitsLevel());
  // Random::Int leaves out its upper bound: 5 fruits in a default cohort give k = 3 and an index
  // of 0, 1 or 2. A k of 1 or less, even negative, skips the draw.
  int chosen = k <= 1 ? 0 : Random::Int(0, k);
  SceneObject& holder = Object();
  for (int i = 0; i < n && i < holder.ChildCount(); ++i) holder.Child(i).Activate(false);
  if (chosen < holder.ChildCount()) holder.Child(chosen).Activate(true);
}

}  // namespace snake
