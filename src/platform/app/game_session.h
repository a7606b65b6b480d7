// One run of the game, windowed or headless: the frame loop over scenes loaded from content, the
// areas' hooks, the script and the captures (scene dumps and screenshots at their frames). The
// runner only decides each frame's length and when to stop.
//
// Frame numbers are the game's (Clock::FrameCount(), as in the event log): a dump at frame 60 is
// the scene as frame 60 left it, and frame 0 the scene as loaded. --frames counts every frame the
// runner steps, those paused by an ad included; --seconds counts game time, which an ad pauses.
#pragma once

#include <memory>
#include <vector>

#include "platform/app/area_wiring.h"
#include "platform/app/options.h"
#include "platform/app/script_player.h"
#include "platform/core/loop.h"

namespace snake {

class GameSession {
 public:
  // The hooks run in this order each frame: the runner's (the window's event pump), the script's,
  // the areas' (which see everything fed to input this frame), the captures.
  GameSession(const AppOptions& options, Script script, AreaServices& services,
              const std::vector<FrameHook*>& runnerHooks = {});
  ~GameSession();
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  // Loads the first scene (throws ContentError on bad content) and writes frame 0's dumps.
  void Start();
  void RunFrame(float frameTime);
  // Quit or failed by the script, --frames or --seconds reached, or a hook says the run is over.
  bool Finished() const;
  int64_t FramesRun() const { return framesRun_; }
  FrameLoop& Loop() { return loop_; }
  // Reports captures that were asked for and not written; the exit status of the run (1 when a
  // capture is missing or the script failed).
  int Finish();

 private:
  class ScriptHook;
  class CaptureHook;

  const AppOptions& options_;
  AreaServices& services_;
  FrameLoop loop_;
  std::unique_ptr<ScriptPlayer> player_;
  std::unique_ptr<ScriptHook> scriptHook_;
  std::unique_ptr<CaptureHook> captureHook_;
  int64_t framesRun_ = 0;
};

}  // namespace snake
