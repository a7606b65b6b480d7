// Delivers a script's commands at their times. Each command kind goes to one handler, which the
// app's set-up wires to the area that serves it (input, interface, publisher); a handler returns
// false when it cannot act (no such key or button). A command whose handler is missing or refuses
// it is logged as an error naming its line, never dropped in silence. `quit` ends the run normally.
#pragma once

#include <functional>
#include <string>

#include "platform/app/script.h"

namespace snake {

class Scene;

struct ScriptHandlers {
  std::function<bool(float x, float y)> joystick;
  std::function<bool(const std::string& key, bool down)> key;
  std::function<bool(TouchPhase phase, float x, float y)> touch;
  std::function<bool(Scene& scene, const std::string& path)> press;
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
  // Every command delivered.
  bool Done() const { return delivered_ == script_.commands.size(); }

 private:
  void Run(Scene& scene, const ScriptCommand& command);

  Script script_;
  ScriptHandlers handlers_;
  std::vector<bool> done_;
  size_t delivered_ = 0;
  // Commands before this index are all delivered (they mostly come in time order).
  size_t firstPending_ = 0;
  bool quit_ = false;
};

}  // namespace snake
