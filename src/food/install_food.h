// Registers the food components (Food, FoodHolder, FeverBar, WingsSegment, Star) with the content loader; idempotent.
#pragma once

namespace snake {
void InstallFood();
}
