// Scripts of inputs and ad outcomes for headless runs: plain text, one command per line, `#` starts a
// comment. Each line starts with its time, `at SECONDS` (game clock) or `frame N` (game frame, as
// numbered in the event log), then one command:
//   joystick X Y                  axes in [-1, 1], held until changed
//   key NAME down|up
//   touch down|move|up X Y        screen pixels
//   press PATH                    click the button at that object path (the rest of the line)
//   ad watch|close|unavailable    what the following rewarded videos do
//   consent applies|not
//   regional on|off
//   quit                          ends the run normally
// The whole file is parsed before the run; each line that does not parse is reported as
// "FILE:LINE: problem". Times run up to kMaxScriptSeconds (frames up to kMaxScriptFrames).
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/touch.h"
#include "platform/publisher/publisher.h"

namespace snake {

// The latest time a line may name: the longest run --seconds allows, where the game clock (a double
// of seconds stepped by 1/60) is still exact to far less than a frame. A line beyond it could never
// come due, so a script that quits there would run for ever.
inline constexpr double kMaxScriptSeconds = 1e9;
inline constexpr int64_t kMaxScriptFrames = 60'000'000'000;

class ScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum class ScriptCommandKind { Joystick, Key, Touch, Press, Ad, Consent, Regional, Quit };

struct ScriptCommand {
  int line = 0;
  // When it is due: at a game time in seconds, or at a game frame.
  bool atFrame = false;
  double seconds = 0;
  int64_t frame = 0;

  ScriptCommandKind kind = ScriptCommandKind::Quit;
  float x = 0, y = 0;       // joystick axes; touch position in pixels
  std::string name;         // key name; button path
  bool on = false;          // key down; consent applies; regional on
  TouchPhase touch = TouchPhase::Began;  // Began (down), Moved or Ended (up)
  AdOutcome ad = AdOutcome::Watch;
};

struct Script {
  std::string file;  // for messages
  std::vector<ScriptCommand> commands;
  bool HasQuit() const;
  // "FILE:LINE" of a command, for messages.
  std::string Where(const ScriptCommand& command) const;
};

// Parses a whole script; throws ScriptError listing every bad line ("FILE:LINE: problem").
Script ParseScript(std::string_view text, const std::string& file);
// Reads and parses a script file; an unreadable file is a ScriptError too.
Script LoadScript(const std::string& path);

// The command word of a kind ("joystick"), for messages.
const char* CommandName(ScriptCommandKind kind);

}  // namespace snake
