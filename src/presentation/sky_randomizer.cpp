/*
 * Adds one random turn to the rotation the object already has, at start only.
 */
#include "presentation/sky_randomizer.h"

#include "platform/core/transform.h"
#include "presentation/look_random.h"

namespace snake {

void SkyRandomizer::OnStart() { GetTransform().Rotate({0, LookRandom::Stream().Float(-180, 180), 0}, Space::Self); }

}  // namespace snake
