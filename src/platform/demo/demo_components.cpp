/*
 * Drives three small behaviours as routines started from OnStart, each suspending between steps.
 * The spinner and spawner loop without end, while the reloader acts once per load.
 */
#include "platform/demo/demo_components.h"

#include "platform/content/content.h"
#include "platform/core/clock.h"
#include "platform/core/event_log.h"

namespace snake {

void DemoSpinner::OnStart() { StartRoutine(Spin()); }

Routine DemoSpinner::Spin() {
  for (;;) {
    GetTransform().Rotate({0, degreesPerSecond * Clock::FrameTime(), 0}, Space::World);
    co_await NextFrame{};
  }
}

void DemoSpawner::OnStart() {
  if (prefab.IsSet()) StartRoutine(SpawnLoop());
}

Routine DemoSpawner::SpawnLoop() {
  for (;;) {
    co_await Seconds{interval};
    // The count is read before it grows, so from 0 the copies sit at 0, 1, 2 and 3 offsets, then
    // at 0 again.
    Vector3 at = GetTransform().Position() + offset * static_cast<float>(spawned % 4);
    SceneObject& copy = Spawn(prefab, at, Quaternion::Identity());
    ++spawned;
    EventLog::Emit("demo_spawn", {{"count", spawned}, {"name", copy.Name()}});
    GetScene().Destroy(copy, lifetime);
  }
}

void DemoReloader::OnStart() {
  if (reloads < maxReloads) StartRoutine(ReloadLater());
}

Routine DemoReloader::ReloadLater() {
  co_await Seconds{after};
  // Counted before the request: with maxReloads 1, the next load's OnStart finds 1 < 1 false and
  // stops there.
  ++reloads;
  EventLog::Emit("demo_reload", {{"reloads", reloads}});
  GetScene().RequestReload();
}

}  // namespace snake
