// Registers the food components (Food, FoodHolder) with the content loader and the food meshes
// with the shape registry; idempotent.
#pragma once

namespace snake {
void InstallFood();
}
