/*
 * Ties the food area to the engine in one call, so that content can name its components and shapes
 * and WingsSegment can play the "Flying" state.
 */
#include "food/install_food.h"

#include "food/fever_bar.h"
#include "food/food.h"
#include "food/food_holder.h"
#include "food/food_meshes.h"
#include "food/star.h"
#include "food/wing_states.h"
#include "food/wings_segment.h"
#include "platform/content/fields.h"

namespace snake {

void InstallFood() {
  ComponentRegistry::Register<Food>();
  ComponentRegistry::Register<FoodHolder>();
  ComponentRegistry::Register<FeverBar>();
  ComponentRegistry::Register<WingsSegment>();
  ComponentRegistry::Register<Star>();
  RegisterFoodMeshes();
  RegisterWingStates();
}

}  // namespace snake
