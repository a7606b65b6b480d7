/*
 * Hands out a script's commands as the game reaches their times. Deliver walks the list from the
 * first pending command and passes the due ones to Run, which calls the handler for the kind, or
 * goes through Press for a button. Problems end up in the log; the quit and failed flags also stop
 * further delivery.
 */
#include "platform/app/script_player.h"

#include "platform/core/log.h"

namespace snake {
namespace {

// The area each command kind needs, for the message when it is not there.
const char* ServingArea(ScriptCommandKind kind) {
  // The default serves ad, consent and regional. Quit never needs an area, since its result stays
  // 1 in Run.
  switch (kind) {
    case ScriptCommandKind::Joystick:
    case ScriptCommandKind::Key:
    case ScriptCommandKind::Touch: return "input";
    case ScriptCommandKind::Press: return "interface";
    default: return "publisher";
  }
}

// Folds two questions into one result: -1 when no handler is set, 0 when it refused, 1 when it
// acted.
template <typename F, typename... Args>
int Call(const F& handler, Args&&... args) {
  if (!handler) return -1;
  return handler(std::forward<Args>(args)...) ? 1 : 0;
}

}  // namespace

// script_ is declared before done_ and so is initialised first; the flags are sized from the
// member, not from the moved-from parameter.
ScriptPlayer::ScriptPlayer(Script script, ScriptHandlers handlers)
    : script_(std::move(script)), handlers_(std::move(handlers)), done_(script_.commands.size(), false) {}

void ScriptPlayer::Deliver(Scene& scene, double now, int64_t frame) {
  const auto& commands = script_.commands;
  // A command not yet due does not hold back later lines. With "at 5" before "at 2", the second
  // runs at 2 s while firstPending_ stays on the first until 5 s.
  for (size_t i = firstPending_; i < commands.size() && !quit_ && !failed_; ++i) {
    if (done_[i]) continue;
    const ScriptCommand& c = commands[i];
    bool due = c.atFrame ? frame >= c.frame : now + kGameTimeTolerance >= c.seconds;
    if (!due) continue;
    // Marked before it runs, so a command that is refused is not tried again on the next frame.
    done_[i] = true;
    ++delivered_;
    Run(scene, c);
  }
  while (firstPending_ < done_.size() && done_[firstPending_]) ++firstPending_;
}

void ScriptPlayer::Run(Scene& scene, const ScriptCommand& c) {
  int result = 1;
  switch (c.kind) {
    case ScriptCommandKind::Joystick: result = Call(handlers_.joystick, c.x, c.y); break;
    case ScriptCommandKind::Key: result = Call(handlers_.key, c.name, c.on); break;
    case ScriptCommandKind::Touch: result = Call(handlers_.touch, c.touch, c.x, c.y); break;
    case ScriptCommandKind::Press: Press(scene, c); return;
    case ScriptCommandKind::Ad: result = Call(handlers_.ad, c.ad); break;
    case ScriptCommandKind::Consent: result = Call(handlers_.consent, c.on); break;
    case ScriptCommandKind::Regional: result = Call(handlers_.regional, c.on); break;
    case ScriptCommandKind::Quit: quit_ = true; break;
  }
  const std::string where = script_.Where(c) + ": " + CommandName(c.kind);
  if (result < 0)
    Log::Error(where + ": no " + ServingArea(c.kind) + " service is installed to take it; not delivered");
  else if (result == 0)
    Log::Error(where + ": refused by the " + std::string(ServingArea(c.kind)) + " service" +
               (c.kind == ScriptCommandKind::Key ? " (unknown key " + c.name + ")" : ""));
}

void ScriptPlayer::Press(Scene& scene, const ScriptCommand& c) {
  const std::string where = script_.Where(c) + ": press " + c.name;
  if (!handlers_.press) {
    Log::Error(where + ": no interface service is installed to take it; not delivered");
    return;
  }
  using Kind = PressResult::Kind;
  const PressResult result = handlers_.press(scene, c.name);
  switch (result.kind) {
    case Kind::Pressed: return;
    case Kind::NoObject: Log::Error(where + ": no object has that path; the run stops"); break;
    case Kind::NoButton: Log::Error(where + ": the object there has no button; the run stops"); break;
    case Kind::Refused: Log::Warning(where + ": not pressed, the button is " + result.refusal); return;
  }
  // Only a missing object or button gets here; the other outcomes have returned.
  failed_ = true;
}

}  // namespace snake
