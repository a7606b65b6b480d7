// The real game for tests and benchmarks: every platform area and the game's components
// installed, the repository's content/ as the content root, and the process-wide state back to a
// fresh start. One place, so that a new area is installed for every harness at once.
#pragma once

#include <memory>
#include <string>

#include "flow/install_game.h"
#include "flow/level_controller.h"
#include "platform/audio/install.h"
#include "platform/content/content.h"
#include "platform/core/clock.h"
#include "platform/input/input.h"
#include "platform/input/install.h"
#include "platform/physics/install.h"
#include "platform/publisher/install.h"
#include "platform/render/install.h"
#include "platform/spline/install.h"
#include "platform/store/store.h"
#include "platform/ui/install.h"
#include "presentation/global_object_fog_controller.h"
#include "presentation/look_random.h"
#include "ui/sound_controller.h"

namespace snake::testing {

inline void InstallGameWorld() {
  InstallPhysics();
  InstallRender();
  InstallSpline();
  InstallUi();
  InstallAudio();
  InstallInput(720, 1280);
  InstallPublisher();
  InstallGame();
  Content::SetRoot(std::string(SNAKE_SOURCE_DIR) + "/content");
  LevelController::ResetStatics();
  SoundController::ResetStatics();
  GlobalObjectFogController::ResetStatics();
  LookRandom::Seed(LookRandom::kDefaultSeed);
  Input::Reset();
  Clock::Reset();
}

// The scene factory of the frame loop: content/scene.json loaded into a fresh scene.
inline std::unique_ptr<Scene> LoadGameScene() {
  auto scene = std::make_unique<Scene>();
  Content::LoadScene(*scene);
  return scene;
}

// Saved progress at `level` with a start length of `segments`, as a returning player has it.
inline void SaveProgressAt(int level, int segments) {
  Store::SetInt("Level", level);
  Store::SetInt("curLevel", level);
  Store::SetInt("StartSegments", segments);
  Store::Save();
}

}  // namespace snake::testing
