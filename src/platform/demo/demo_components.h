// Small behaviours for the demo content folder (tests/fixtures/demo): they exercise the engine's
// loop without the game — a routine that turns an object, a spawner that makes and destroys
// copies of a template, and a reloader that asks for a scene reload. The demo keeps the frame loop
// visible and testable on its own, whatever the game content holds; it is a program of its own
// (apps/demo), never part of the game's.
#pragma once

#include "platform/content/fields.h"
#include "platform/core/scene.h"

namespace snake {

// Turns its object about world y at `degreesPerSecond`, one step per frame, from a routine.
class DemoSpinner : public Component {
  SNAKE_COMPONENT(DemoSpinner)
 public:
  float degreesPerSecond = 90;
  static void DeclareFields(Fields<DemoSpinner>& f) { f.Field("degreesPerSecond", &DemoSpinner::degreesPerSecond); }
  void OnStart() override;

 private:
  Routine Spin();
};

// Every `interval` seconds spawns `prefab` at its own position plus `offset` times the count, and
// destroys each copy `lifetime` seconds later.
class DemoSpawner : public Component {
  SNAKE_COMPONENT(DemoSpawner)
 public:
  TemplateRef prefab;
  float interval = 0.5f;
  float lifetime = 1.0f;
  Vector3 offset{1, 0, 0};
  int spawned = 0;
  static void DeclareFields(Fields<DemoSpawner>& f) {
    f.Field("prefab", &DemoSpawner::prefab)
        .Field("interval", &DemoSpawner::interval)
        .Field("lifetime", &DemoSpawner::lifetime)
        .Field("offset", &DemoSpawner::offset)
        .Field("spawned", &DemoSpawner::spawned);
  }
  void OnStart() override;

 private:
  Routine SpawnLoop();
};

// Requests a scene reload `after` seconds into each load, at most `maxReloads` times per process.
class DemoReloader : public Component {
  SNAKE_COMPONENT(DemoReloader)
 public:
  float after = 1.0f;
  int maxReloads = 1;
  static inline int reloads = 0;  // process-wide, survives the reload
  static void DeclareFields(Fields<DemoReloader>& f) {
    f.Field("after", &DemoReloader::after).Field("maxReloads", &DemoReloader::maxReloads).Static("reloads", &DemoReloader::reloads);
  }
  static void ResetStatics() { reloads = 0; }
  void OnStart() override;

 private:
  Routine ReloadLater();
};

}  // namespace snake
