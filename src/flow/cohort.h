// The experiment cohort: the name the publisher assigns to the player, compared exactly and
// case-sensitively wherever a behaviour differs. Any other name, the empty one included, gets the
// default behaviour.
#pragma once

#include <string>

namespace snake::cohort {

inline constexpr const char* kOldControl = "OldControl";
inline constexpr const char* kLevelEnd = "LevelEnd";
inline constexpr const char* kFeverHelix = "feverHelix";
inline constexpr const char* kEnvironment = "Environment";
inline constexpr const char* kAdFS = "AdFS";
inline constexpr const char* kNewIncremental = "newIncremental";
inline constexpr const char* kStarFever = "starFever";
inline constexpr const char* kStarFeverNewIncremental = "starFever_newIncremental";
inline constexpr const char* kNoFever = "noFever";
inline constexpr const char* kSkins = "Skins";

// Tells the publisher the cohorts above, in this order (the order `--cohort random` draws in).
void RegisterCohorts();

// The publisher's name for this player (constant within a run).
const std::string& Name();
bool Is(const char* name);
// "newIncremental" or "starFever_newIncremental"
bool IsIncremental();
// "starFever" or "starFever_newIncremental"
bool IsStarFever();
// The horizontal snake plays in "Environment" and "AdFS".
bool UsesHorizontalSnake();

}  // namespace snake::cohort
