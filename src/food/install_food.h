// Registers the food components (Food, FoodHolder) with the content loader; idempotent.
#pragma once

namespace snake {
void InstallFood();
}
