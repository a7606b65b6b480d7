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

// Every name the game compares, in the order `--cohort random` draws in.
inline constexpr const char* kAll[] = {kOldControl,     kLevelEnd,  kFeverHelix, kEnvironment,
                                       kAdFS,           kNewIncremental, kStarFever,
                                       kStarFeverNewIncremental, kNoFever, kSkins};
// Tells the publisher the cohorts above.
void RegisterCohorts();

// The publisher's name for this player (constant within a run).
const std::string& Name();
// A name that is none of kAll and not the empty default still plays, with the default behaviour;
// this logs a warning that names the known ones.
void WarnIfUnknown();
bool Is(const char* name);
// "newIncremental" or "starFever_newIncremental"
bool IsIncremental();
// "starFever" or "starFever_newIncremental"
bool IsStarFever();
// The horizontal snake plays in "Environment" and "AdFS".
bool UsesHorizontalSnake();

}  // namespace snake::cohort
