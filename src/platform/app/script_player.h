// Delivers a script's commands at their times. Each command kind goes to one handler, which the
// app's set-up wires to the area that serves it (input, interface, publisher); a handler returns
// false when it cannot act (no such key). A command whose handler is missing or refuses it is
// logged as an error naming its line, never dropped in silence. A `press` whose path names no
// button is a mistake in the script: logged with its line, it ends the run as failed. A button
// that is there but refuses the press now (hidden, not interactable) is logged with the reason
// and the run goes on. `quit` ends the run normally.
#pragma once

#include <functional>
#include <string>

#include "platform/app/script.h"
#include "platform/ui/ui.h"

namespace snake {

class Scene;

// Game time sums 1/60 s frames in floating point; a time of 1.0 s is reached in frame 60.
inline constexpr double kGameTimeTolerance = 1e-6;

struct ScriptHandlers {
  std::function<bool(float x, float y)> joystick;
  std::function<bool(const std::string& key, bool down)> key;
  std::function<bool(TouchPhase phase, float x, float y)> touch;
  std::function<PressResult(Scene& scene, const std::string& path)> press;
  std::function<bool(AdOutcome outcome)> ad;
  std::function<bool(bool applies)> consent;
  std::function<bool(bool on)> regional;
};

class ScriptPlayer {
 public:
  ScriptPlayer(Script script, ScriptHandlers handlers);

  // Delivers, in file order, every command not yet delivered that is due at this game time and
  // frame: `at S` once now >= S, `frame N` once frame >= N.
  void Deliver(Scene& scene, double now, int64_t frame);
  bool QuitRequested() const { return quit_; }
  // A command could not be carried out at all (a press of nothing); the run ends as failed.
  bool Failed() const { return failed_; }
  // Every command delivered.
  bool Done() const { return delivered_ == script_.commands.size(); }

 private:
  void Run(Scene& scene, const ScriptCommand& command);
  void Press(Scene& scene, const ScriptCommand& command);

  Script script_;
  ScriptHandlers handlers_;
  std::vector<bool> done_;
  size_t delivered_ = 0;
  // Commands before this index are all delivered (they mostly come in time order).
  size_t firstPending_ = 0;
  bool quit_ = false;
  bool failed_ = false;
};

}  // namespace snake
