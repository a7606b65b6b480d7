/*
 * Turns the list of ignored layer pairs into the bit masks that the physics world filters by, and
 * keeps the component registered with its scene's world while it is enabled. A scene without a
 * physics world registers nothing.
 */
#include "platform/physics/physics_settings.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/physics/physics_world.h"

namespace snake {
namespace {

// NaN fails the comparisons, and a fraction such as 9.5 fails the floor test.
bool IsLayer(float v) { return v >= 0 && v <= 31 && std::floor(v) == v; }

}  // namespace

void PhysicsSettings::IgnoreLayerCollision(int a, int b, bool ignore) {
  auto same = [&](Vector2 p) {
    return (p.x == a && p.y == b) || (p.x == b && p.y == a);
  };
  // Removing the pair in either order first keeps a repeated call from listing it twice.
  ignoredLayerPairs.erase(std::remove_if(ignoredLayerPairs.begin(), ignoredLayerPairs.end(), same),
                          ignoredLayerPairs.end());
  if (ignore) ignoredLayerPairs.push_back(Vector2(static_cast<float>(a), static_cast<float>(b)));
}

void PhysicsSettings::CollisionMasks(uint32_t (&masks)[32]) const {
  std::fill(std::begin(masks), std::end(masks), 0xffffffffu);
  for (Vector2 p : ignoredLayerPairs) {
    if (!IsLayer(p.x) || !IsLayer(p.y)) continue;
    int a = static_cast<int>(p.x), b = static_cast<int>(p.y);
    // Both directions are cleared so that the matrix stays symmetric: [9, 12] clears bit 12 of
    // entry 9 and bit 9 of entry 12.
    masks[a] &= ~(1u << b);
    masks[b] &= ~(1u << a);
  }
}

void PhysicsSettings::OnEnable() {
  for (size_t i = 0; i < ignoredLayerPairs.size(); ++i) {
    Vector2 p = ignoredLayerPairs[i];
    if (IsLayer(p.x) && IsLayer(p.y)) continue;
    Log::Error(Object().Path() + ": PhysicsSettings.ignoredLayerPairs[" + std::to_string(i) +
               "]: layers must be whole numbers from 0 to 31, got [" + std::to_string(p.x) + ", " +
               std::to_string(p.y) + "]; the pair is ignored");
  }
  if (PhysicsWorld* w = PhysicsWorld::Of(GetScene())) w->AddSettings(*this);
}

void PhysicsSettings::OnDisable() {
  if (PhysicsWorld* w = PhysicsWorld::Of(GetScene())) w->RemoveSettings(*this);
}

}  // namespace snake
