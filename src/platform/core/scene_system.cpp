/*
 * Holds the process-wide list of named system factories that each new Scene walks in order.
 */
#include "platform/core/scene_system.h"

#include <algorithm>

namespace snake {
namespace {
// Built on first use, so registration from static initialisers works.
std::vector<std::pair<std::string, SceneSystemFactory>>& Registry() {
  static std::vector<std::pair<std::string, SceneSystemFactory>> registry;
  return registry;
}
}  // namespace

void SceneSystems::Register(const std::string& name, SceneSystemFactory factory) {
  auto& r = Registry();
  for (auto& entry : r) {
    if (entry.first == name) {
      // Replacing keeps the entry's place, and with it the build order.
      entry.second = std::move(factory);
      return;
    }
  }
  r.emplace_back(name, std::move(factory));
}

// Scenes already built keep their systems.
void SceneSystems::Unregister(const std::string& name) {
  auto& r = Registry();
  r.erase(std::remove_if(r.begin(), r.end(), [&](auto& e) { return e.first == name; }), r.end());
}

const std::vector<std::pair<std::string, SceneSystemFactory>>& SceneSystems::All() { return Registry(); }

}  // namespace snake
