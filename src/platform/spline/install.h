// Registers the spline toolkit's components (Spline, TubeGenerator) with the content registry.
// Idempotent.
#pragma once

namespace snake {

void InstallSpline();

}  // namespace snake
