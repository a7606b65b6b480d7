/*
 * Writes starting progress into the store. WriteNewGameProgress only sets keys and leaves the save
 * to a later call; WriteProgressAtLevel runs it first when the stored level or start length is not
 * positive, then overwrites the level keys and saves.
 */
#include "flow/new_game_progress.h"

#include <string>

#include "flow/progress_keys.h"
#include "platform/store/store.h"

namespace snake {

namespace {
constexpr int kSkinCount = 5;
}

void WriteNewGameProgress() {
  for (const char* key : {keys::kLevel, keys::kCurLevel, keys::kLastLevel, keys::kPreLastLevel})
    Store::SetInt(key, 1);
  Store::SetInt(keys::kStartSegments, 6);
  Store::SetInt(keys::kGold, 0);
  // Skin 0 starts unlocked, so the first target is skin 1.
  Store::SetInt(keys::kCurSkin, 1);
  Store::SetInt(keys::kEquippedSkin, 0);
  for (int i = 0; i < kSkinCount; ++i)
    Store::SetFloat(std::string(keys::kSkinPrefix) + std::to_string(i), i == 0 ? 1.0f : 0.0f);
}

void WriteProgressAtLevel(int level) {
  if (Store::GetInt(keys::kLevel) <= 0 || Store::GetInt(keys::kStartSegments) <= 0) WriteNewGameProgress();
  Store::SetInt(keys::kLevel, level);
  Store::SetInt(keys::kCurLevel, level);
  Store::Save();
}

}  // namespace snake
