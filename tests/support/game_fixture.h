// A running game for tests: the real content/, a real settings store in a temporary folder, the
// local publisher in a chosen cohort, and the frame loop at the headless frame time. Nothing is
// drawn.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "support/game_world.h"
#include "flow/install_game.h"
#include "flow/level_controller.h"
#include "platform/content/content.h"
#include "platform/core/clock.h"
#include "platform/core/event_log.h"
#include "platform/core/log.h"
#include "platform/core/loop.h"
#include "platform/input/input.h"
#include "platform/input/script_input.h"
#include "platform/publisher/local_publisher.h"
#include "platform/store/store.h"
#include "platform/store/temporary_store.h"
#include "platform/ui/ui.h"

namespace snake::testing {

class GameFixture : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  void SetUp() override {
    areas_ = InstallGameWorld();
    Log::Clear();
    EventLog::ClearCaptured();
    EventLog::SetCapture(true);
    EventLog::ForwardLog(true);
    store_ = std::make_unique<TemporaryStore>();
  }

  void TearDown() override {
    loop_.reset();
    Publisher::Set(nullptr);
    store_.reset();
    EventLog::ForwardLog(false);
    EventLog::SetCapture(false);
    EventLog::ClearCaptured();
  }

  // Starts the game in `cohort`; `videos` says whether rewarded videos are available.
  void StartGame(const std::string& cohort = "", bool videos = true) {
    LoadGame(cohort, videos);
    Frames(1);  // start-up runs in the first frame's starts
  }
  // Starts the game with a publisher configured by the test.
  void StartGameWith(const PublisherConfig& config) {
    LoadGameWith(config);
    Frames(1);
  }
  // The scene as loaded, before any start-up has run.
  void LoadGame(const std::string& cohort = "", bool videos = true) {
    PublisherConfig config;
    config.cohort = {true, cohort, false};
    config.fill = videos ? RewardedFill::Always : RewardedFill::Never;
    LoadGameWith(config);
  }
  void LoadGameWith(const PublisherConfig& config) {
    Publisher::Set(std::make_unique<LocalPublisher>(config));
    loop_ = std::make_unique<FrameLoop>(LoadGameScene);
    loop_->SetRenderEnabled(false);
    AddAreaHooks(*loop_, areas_);
    loop_->Start();
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) loop_->RunFrame(kFrame);
  }
  void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }

  Scene& CurrentScene() { return loop_->CurrentScene(); }
  LevelController& Controller() { return *Singleton<LevelController>::Instance(); }
  SceneObject* Find(const std::string& path) { return CurrentScene().Find(path); }
  // The level template placed in the scene (the root with a LevelType), or nullptr.
  SceneObject* PlacedLevel();
  int CountEvents(const std::string& name) { return EventLog::Count(name); }

  // The program's wiring of the areas: its hooks apply what tests feed through ScriptInput and run
  // the publisher, as in a headless run.
  AreaServices areas_;
  std::unique_ptr<TemporaryStore> store_;
  std::unique_ptr<FrameLoop> loop_;
};

}  // namespace snake::testing
