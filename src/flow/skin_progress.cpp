/*
 * Answers questions about LevelController::skins, the progress table in memory, without reading
 * the store. Locked and Unlocked filter it through SkinsWhere, and DrawTarget picks from the
 * locked ones.
 */
#include "flow/skin_progress.h"

#include "flow/level_controller.h"
#include "flow/progress_keys.h"
#include "platform/core/random.h"

namespace snake::skin_progress {
namespace {

template <typename Test>
std::vector<int> SkinsWhere(Test test) {
  std::vector<int> found;
  for (int i = 0; i < static_cast<int>(LevelController::skins.size()); ++i)
    if (test(LevelController::skins[static_cast<size_t>(i)])) found.push_back(i);
  return found;
}

}  // namespace

std::string Key(int skin) { return keys::kSkinPrefix + std::to_string(skin); }

bool IsSkin(int index) { return index >= 0 && index < static_cast<int>(LevelController::skins.size()); }

std::vector<int> Locked() {
  return SkinsWhere([](float p) { return p < kUnlocked; });
}

std::vector<int> Unlocked() {
  // Exact equality works because quarter steps have exact float values and AddSkinProgress caps
  // the sum at kUnlocked.
  return SkinsWhere([](float p) { return p == kUnlocked; });
}

int DrawTarget() {
  std::vector<int> locked = Locked();
  if (locked.empty()) return kNoTarget;
  // The list is not empty here, so the range holds at least index 0.
  return locked[static_cast<size_t>(Random::Int(0, static_cast<int>(locked.size())))];
}

}  // namespace snake::skin_progress
