// Haptics has no components or systems; installing it is a no-op kept for the app's uniform
// start-up.
#pragma once

namespace snake {
inline void InstallHaptics() {}
}
