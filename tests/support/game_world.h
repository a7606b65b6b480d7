// The real game for tests and benchmarks: every platform area installed through the app's own
// wiring (headless, nothing drawn), the game's components, the repository's content/ as the content
// root, and the process-wide state back to a fresh start. One place, so that a new area is installed
// for every harness at once, exactly as the program installs it.
#pragma once

#include <memory>
#include <string>

#include "support/saved_progress.h"
#include "flow/install_game.h"
#include "flow/level_controller.h"
#include "platform/app/area_wiring.h"
#include "platform/content/content.h"
#include "platform/core/clock.h"
#include "platform/core/loop.h"
#include "platform/input/input.h"
#include "presentation/global_object_fog_controller.h"
#include "presentation/look_random.h"
#include "ui/sound_controller.h"

namespace snake::testing {

// Returns the areas' services; their hooks go into the frame loop (AddAreaHooks). The publisher is
// the program's headless one in the default cohort; harnesses that need another set their own.
inline AreaServices InstallGameWorld() {
  AppOptions options;
  options.headless = true;
  AreaServices services = InstallAreas(options, "");
  InstallGame();
  Content::SetRoot(std::string(SNAKE_SOURCE_DIR) + "/content");
  LevelController::ResetStatics();
  SoundController::ResetStatics();
  GlobalObjectFogController::ResetStatics();
  LookRandom::Seed(LookRandom::kDefaultSeed);
  Input::Reset();
  Clock::Reset();
  return services;
}

// The areas' frame hooks (the input step, the publisher), in the program's order.
inline void AddAreaHooks(FrameLoop& loop, const AreaServices& services) {
  for (const auto& hook : services.hooks) loop.AddHook(hook.get());
}

// The scene factory of the frame loop: content/scene.json loaded into a fresh scene.
inline std::unique_ptr<Scene> LoadGameScene() {
  auto scene = std::make_unique<Scene>();
  Content::LoadScene(*scene);
  return scene;
}

}  // namespace snake::testing
