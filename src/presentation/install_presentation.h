// Registers the presentation's component types (fog controllers, cosmetic motion) with the content
// loader (idempotent).
#pragma once

namespace snake {

void InstallPresentation();

}  // namespace snake
