/*
 * Tests stored progress against what the game can play and rewrites bad keys one by one.
 * RepairStoredProgress walks the keys, RepairInt or the skin loop tests each value, and Reset logs
 * and overwrites it without saving.
 */
#include "flow/progress_limits.h"

#include <limits>
#include <sstream>
#include <string>
#include <type_traits>

#include "flow/progress_keys.h"
#include "platform/core/log.h"
#include "platform/store/store.h"

namespace snake::progress {
namespace {

template <typename T>
std::string Text(T v) {
  std::ostringstream out;
  out << v;
  return out.str();
}

template <typename T>
void Reset(const std::string& key, T stored, T fresh, const std::string& playable) {
  Log::Error("stored \"" + key + "\" " + Text(stored) + " is not a value the game can play (" + playable +
             "); reset to " + Text(fresh));
  if constexpr (std::is_same_v<T, int>) Store::SetInt(key, fresh);
  else Store::SetFloat(key, fresh);
}

// Only keys that are there: an absent key keeps its own meaning (a first run, an old store).
void RepairInt(const char* key, int lowest, int highest, int fresh, const std::string& playable) {
  if (!Store::HasKey(key)) return;
  const int v = Store::GetInt(key);
  // Both bounds are playable. A bad value goes to fresh, not to the nearest bound: a stored start
  // length of 9000 becomes 6, not 500.
  if (v < lowest || v > highest) Reset(key, v, fresh, playable);
}

}  // namespace

bool CanGrowStartLength(int storedLength, int more) {
  // Subtracting from the limit avoids an overflow in storedLength + more. 499 with 1 passes (499
  // <= 499); 498 with 5 fails (498 > 495).
  return more > 0 && storedLength <= kMaxStartSegments - more;
}

void RepairStoredProgress(int skinCount) {
  RepairInt(keys::kLevel, 0, std::numeric_limits<int>::max(), 1, "0 or more");
  RepairInt(keys::kStartSegments, 0, kMaxStartSegments, kNewGameStartSegments,
            "0 to " + std::to_string(kMaxStartSegments));
  RepairInt(keys::kGold, 0, std::numeric_limits<int>::max(), 0, "0 or more");
  for (int i = 0; i < skinCount; ++i) {
    const std::string key = keys::kSkinPrefix + std::to_string(i);
    if (!Store::HasKey(key)) continue;
    const float v = Store::GetFloat(key);
    // Negated so that NaN, which fails every ordered comparison, is reset as well.
    if (!(v >= 0.0f)) Reset(key, v, i == 0 ? 1.0f : 0.0f, "a progress of 0 or more");
  }
}

}  // namespace snake::progress
