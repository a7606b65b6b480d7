// Watches one attempt at a level from the frame loop and says when it is decided: won (the level
// controller's win), lost (the scene reloaded after a loss, or a loss when the attempt ends at the
// first one), or out of time. It counts what a designer tunes by: the play time to the win, the
// fruits eaten, the blade cuts (the end run's eaten blocks are not cuts), the gold after the win
// and, on request, the head's path.
#pragma once

#include <string>
#include <vector>

#include "platform/core/handle.h"
#include "platform/core/loop.h"
#include "platform/math/vector.h"

namespace snake {

class SnakeControllerVertical;

struct LevelOutcome {
  enum class Result { Playing, Won, Lost, OutOfTime };
  Result result = Result::Playing;
  double playTime = 0;  // seconds from the level's start to its end (or to now)
  int fruit = 0;
  int cuts = 0;
  int losses = 0;  // lost runs, revived ones included
  int gold = 0;
  std::string lostBy;  // "fall" or "cut" for the last loss
  double lostAt = 0;   // play time of the last loss
  Vector3 lostWhere{};  // the head then
  std::vector<Vector3> path;  // the head, ten times a second from the start
};

const char* ResultName(LevelOutcome::Result result);

struct WatchRules {
  double timeLimit = 120;  // seconds of game time from the scene's load
  bool endAtFirstLoss = false;
  // A loss not followed by play again within this long (a revive at a checkpoint) ends the attempt.
  double lossGrace = 15;
  bool recordPath = false;
};

class LevelWatcher : public FrameHook {
 public:
  explicit LevelWatcher(WatchRules rules);
  void SceneLoaded(Scene& scene) override;
  void EndFrame(Scene& scene) override;
  bool EndsRun() const override { return outcome_.result != LevelOutcome::Result::Playing; }
  const LevelOutcome& Outcome() const { return outcome_; }

 private:
  void ReadEvents(Scene& scene);
  SnakeControllerVertical* Snake(Scene& scene);
  void Decide(LevelOutcome::Result result);

  WatchRules rules_;
  LevelOutcome outcome_;
  size_t eventsRead_ = 0;
  int loads_ = 0;
  double startedAt_ = -1;
  double loadedAt_ = 0;
  bool inEndRun_ = false;
  double lostClock_ = -1;  // game clock of a loss not yet revived
  Ref<SnakeControllerVertical> snake_;
};

}  // namespace snake
