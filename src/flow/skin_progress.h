// Skin progress as the level controller keeps it in `LevelController::skins`: a float per skin in
// which exactly 1.0 means unlocked and anything below it locked, a target skin that the won levels
// fill towards, and 100 for "no target left". The controller's skin operations and the interface
// manager's skin bar read it through these helpers.
#pragma once

#include <string>
#include <vector>

namespace snake::skin_progress {

inline constexpr float kUnlocked = 1.0f;
// The target when every skin is unlocked.
inline constexpr int kNoTarget = 100;

// The store key of a skin's progress: "Skin0" ... "Skin4".
std::string Key(int skin);
// An index into the skin table.
bool IsSkin(int index);
// Skins whose progress is below 1.0, ascending.
std::vector<int> Locked();
// Skins whose progress is exactly 1.0, ascending.
std::vector<int> Unlocked();
// A uniformly drawn locked skin, or kNoTarget when none is left.
int DrawTarget();

}  // namespace snake::skin_progress
