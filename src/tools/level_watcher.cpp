/*
 * Follows one attempt at a level and settles how it ended. At the end of each frame it reads the
 * newly captured events into the outcome, then tests the snake's state and the clock. Decide fixes
 * the result, after which EndFrame does nothing more. A scene loaded again before a decision
 * counts as a loss.
 */
#include "tools/level_watcher.h"

#include "flow/level_controller.h"
#include "platform/core/clock.h"
#include "platform/core/event_log.h"
#include "snake/snake_controller_vertical.h"

namespace snake {
namespace {

// Thins the path: 600 frames leave about 100 points.
constexpr int kPathEveryFrames = 6;

bool FieldIs(const RecordedEvent& e, const char* key, bool value) {
  const EventValue* v = e.Field(key);
  return v && std::holds_alternative<bool>(*v) && std::get<bool>(*v) == value;
}

}  // namespace

// Searches the scene only while no snake is held, and returns null when there is none.
SnakeControllerVertical* LevelWatcher::Snake(Scene& scene) {
  if (!snake_) snake_ = Ref<SnakeControllerVertical>(scene.FindFirst<SnakeControllerVertical>());
  return snake_.Get();
}

const char* ResultName(LevelOutcome::Result result) {
  switch (result) {
    case LevelOutcome::Result::Playing: return "playing";
    case LevelOutcome::Result::Won: return "won";
    case LevelOutcome::Result::Lost: return "lost";
    case LevelOutcome::Result::OutOfTime: return "out of time";
  }
  return "";
}

LevelWatcher::LevelWatcher(WatchRules rules) : rules_(rules) { EventLog::SetCapture(true); }

void LevelWatcher::SceneLoaded(Scene&) {
  // The held snake belongs to the previous scene, so it is looked up afresh.
  snake_ = {};
  ++loads_;
  if (loads_ == 1) loadedAt_ = Clock::Now();
  // A second load is a restart: this attempt has been lost.
  if (loads_ > 1 && outcome_.result == LevelOutcome::Result::Playing) Decide(LevelOutcome::Result::Lost);
}

void LevelWatcher::Decide(LevelOutcome::Result result) {
  outcome_.result = result;
  // A negative startedAt_ means the level never started, which gives a play time of 0.
  outcome_.playTime = startedAt_ < 0 ? 0 : Clock::Now() - startedAt_;
  outcome_.gold = LevelController::Gold;
}

void LevelWatcher::ReadEvents(Scene& scene) {
  const auto& events = EventLog::Captured();
  // eventsRead_ is kept between frames so that each event is counted once.
  for (; eventsRead_ < events.size(); ++eventsRead_) {
    const RecordedEvent& e = events[eventsRead_];
    // Only the first start counts; later ones do not move the origin of the play time.
    if (e.name == "level_started" && startedAt_ < 0) {
      startedAt_ = e.t;
    } else if (e.name == "fruit_eaten") {
      ++outcome_.fruit;
    } else if (e.name == "snake_cut" && !inEndRun_) {
      ++outcome_.cuts;
    } else if (e.name == "level_lost") {
      ++outcome_.losses;
      outcome_.lostBy = FieldIs(e, "fall", true) ? "fall" : "cut";
      outcome_.lostAt = startedAt_ < 0 ? 0 : e.t - startedAt_;
      if (SnakeControllerVertical* s = Snake(scene)) outcome_.lostWhere = s->GetTransform().Position();
      lostClock_ = Clock::Now();
      if (rules_.endAtFirstLoss) Decide(LevelOutcome::Result::Lost);
    } else if (e.name == "level_won") {
      Decide(LevelOutcome::Result::Won);
    }
  }
}

void LevelWatcher::EndFrame(Scene& scene) {
  if (outcome_.result != LevelOutcome::Result::Playing) return;
  SnakeControllerVertical* snake = Snake(scene);
  // The end run's blocks eat the snake through the same cut as a blade; those are not cuts.
  if (snake && snake->lType == 2) inEndRun_ = true;
  // Comes after inEndRun_ is set, so that cuts read on the frame the end run begins are already
  // left out.
  ReadEvents(scene);
  if (outcome_.result != LevelOutcome::Result::Playing) return;
  if (rules_.recordPath && snake && Clock::FrameCount() % kPathEveryFrames == 0)
    outcome_.path.push_back(snake->GetTransform().Position());
  if (snake && snake->isDead && lostClock_ >= 0 && Clock::Now() - lostClock_ > rules_.lossGrace) {
    Decide(LevelOutcome::Result::Lost);
    return;
  }
  // A snake alive again cancels the pending loss, and a later death gets a full grace period.
  if (snake && !snake->isDead) lostClock_ = -1;
  // Measured from the first load, not from the level's start as playTime is, so a level that never
  // starts still runs out of time.
  if (Clock::Now() - loadedAt_ >= rules_.timeLimit) Decide(LevelOutcome::Result::OutOfTime);
}

}  // namespace snake
