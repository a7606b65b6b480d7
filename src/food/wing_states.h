// The wings' animator state, registered with the engine's animator at install:
//   "Flying"  one flap: each target (a wing) turns about the animator's `axis` out to its `angle`
//             in degrees and back, once over the state; the second, fourth ... target turns the
//             other way, so a pair of wings beats together.
#pragma once

namespace snake {

void RegisterWingStates();

}  // namespace snake
