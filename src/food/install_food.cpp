#include "food/install_food.h"

#include "food/food.h"
#include "food/food_holder.h"
#include "food/food_meshes.h"
#include "food/wing_states.h"
#include "platform/content/fields.h"

namespace snake {

void InstallFood() {
  ComponentRegistry::Register<Food>();
  ComponentRegistry::Register<FoodHolder>();
  RegisterFoodMeshes();
  RegisterWingStates();
}

}  // namespace snake
