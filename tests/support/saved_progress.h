// Saved progress as a returning player has it, written to the real store before the scene starts:
// the level reached, the level template in play, the one before it and the start length.
#pragma once

#include <optional>

#include "flow/progress_keys.h"
#include "platform/store/store.h"

namespace snake::testing {

struct SavedProgress {
  int level = 1;                  // "Level"
  std::optional<int> curLevel = std::nullopt;   // "curLevel", the template in play: `level` when not given
  std::optional<int> lastLevel = std::nullopt;  // "LastLevel": written only when given
  int startSegments = 6;          // "StartSegments"
};

inline void SaveProgress(const SavedProgress& p) {
  Store::SetInt(keys::kLevel, p.level);
  Store::SetInt(keys::kCurLevel, p.curLevel.value_or(p.level));
  if (p.lastLevel) Store::SetInt(keys::kLastLevel, *p.lastLevel);
  Store::SetInt(keys::kStartSegments, p.startSegments);
  Store::Save();
}

// Progress at `level` with a start length of `segments`.
inline void SaveProgressAt(int level, int segments) { SaveProgress({level, std::nullopt, std::nullopt, segments}); }

}  // namespace snake::testing
