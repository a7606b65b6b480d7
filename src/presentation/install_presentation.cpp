/*
 * Makes the presentation components known to the component registry by type, one Register call
 * each. It creates no component itself, so it only has to run before content that names these
 * types is loaded.
 */
#include "presentation/install_presentation.h"

#include "platform/content/fields.h"
#include "presentation/development_mode_only.h"
#include "presentation/global_object_fog_controller.h"
#include "presentation/helix_ramp.h"
#include "presentation/infinity_movement.h"
#include "presentation/object_fog_controller.h"
#include "presentation/random_smile.h"
#include "presentation/sky_randomizer.h"
#include "presentation/wiggle.h"

namespace snake {

// A new presentation component needs its own line here.
void InstallPresentation() {
  ComponentRegistry::Register<ObjectFogController>();
  ComponentRegistry::Register<GlobalObjectFogController>();
  ComponentRegistry::Register<HelixRamp>();
  ComponentRegistry::Register<Wiggle>();
  ComponentRegistry::Register<InfinityMovement>();
  ComponentRegistry::Register<RandomSmile>();
  ComponentRegistry::Register<SkyRandomizer>();
  ComponentRegistry::Register<DevelopmentModeOnly>();
}

}  // namespace snake
