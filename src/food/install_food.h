// Registers the food components (Food, FoodHolder, FeverBar, WingsSegment, Star) with the content
// loader, the food meshes with the shape registry and the wings' animator state; idempotent.
#pragma once

namespace snake {
void InstallFood();
}
