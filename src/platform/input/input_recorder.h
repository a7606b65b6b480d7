// `--record FILE`: writes the input of a windowed session as a script that the headless runner can
// play back. Every input the facade applies becomes one line, `frame N <command>`, with N the frame
// in which it took effect, so a replay feeds it into the same frame. Before each frame's first line
// a comment gives that frame's game time and frame time; the session ends in `frame N quit`.
//
// A replay steps the same frames when the recorded session ran at the fixed frame time of headless
// runs (1/60 s), which the window's 60 fps pacing gives; frames that ran longer show in the
// comments.
#pragma once

#include <cstdint>
#include <string>

namespace snake {

class InputRecorder {
 public:
  // Starts recording into `path`; false when it cannot be written.
  static bool Open(const std::string& path);
  // Writes the closing `quit` at the current frame and closes the file.
  static void Close();
  static bool IsOpen();
};

}  // namespace snake
