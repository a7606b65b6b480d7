/*
 * Checks the build kind on creation and deactivates the object outside development.
 */
#include "presentation/development_mode_only.h"

#include "platform/core/build_kind.h"
#include "platform/core/scene_object.h"

namespace snake {

void DevelopmentModeOnly::OnCreate() {
  if (!BuildKind::IsDevelopment()) Object().Activate(false);
}

}  // namespace snake
