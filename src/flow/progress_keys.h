// Names of the saved progress keys, exactly as stored.
#pragma once

namespace snake::keys {

inline constexpr const char* kLevel = "Level";
// A template number, kept apart from the level count above: a skip adds one to Level, while the
// old curLevel moves to LastLevel and the old LastLevel to PreLastLevel before the next is chosen.
inline constexpr const char* kCurLevel = "curLevel";
inline constexpr const char* kLastLevel = "LastLevel";
inline constexpr const char* kPreLastLevel = "PreLastLevel";
inline constexpr const char* kStartSegments = "StartSegments";
inline constexpr const char* kGold = "Gold";
inline constexpr const char* kCurSkin = "curSkin";
inline constexpr const char* kEquippedSkin = "equippedSkin";
inline constexpr const char* kSkinPrefix = "Skin";  // + decimal index: Skin0 … Skin4
// Goes back to 0 when a fever starts, and on a restart outside the star cohorts.
inline constexpr const char* kFeverProgress = "feverProgress";
inline constexpr const char* kIncrementalLength = "incrementalLength";
inline constexpr const char* kIncrementalFever = "incrementalFever";
inline constexpr const char* kIncrementalFruits = "incrementalFruits";
inline constexpr const char* kSound = "Sound";

}  // namespace snake::keys
