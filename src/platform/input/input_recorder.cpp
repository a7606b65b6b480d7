/*
 * Keeps one recording per process in a function-local static. Opening a file hooks WriteCommand
 * into the input model as its command sink, and each command that arrives while the file is open
 * becomes a line stamped with the current frame. Closing writes the last line through the same
 * path, then unhooks the sink.
 */
#include "platform/input/input_recorder.h"

#include <cstdio>

#include "platform/core/clock.h"
#include "platform/input/input.h"

namespace snake {
namespace {

struct RecorderState {
  std::FILE* file = nullptr;
  int64_t lastFrame = -1;
};

RecorderState& State() {
  static RecorderState state;
  return state;
}

void WriteFrameHeader() {
  auto& s = State();
  int64_t frame = Clock::FrameCount();
  // Commands of one frame share a single header, written by the first of them.
  if (frame == s.lastFrame) return;
  s.lastFrame = frame;
  std::fprintf(s.file, "# frame %lld: t %.6f s, frame time %.6f s\n", static_cast<long long>(frame),
               Clock::Now(), static_cast<double>(Clock::FrameTime()));
}

void WriteCommand(const std::string& command) {
  auto& s = State();
  if (!s.file) return;
  WriteFrameHeader();
  std::fprintf(s.file, "frame %lld %s\n", static_cast<long long>(Clock::FrameCount()), command.c_str());
}

}  // namespace

bool InputRecorder::Open(const std::string& path) {
  Close();
  auto& s = State();
  s.file = std::fopen(path.c_str(), "w");
  if (!s.file) return false;
  // Cleared so the first command gets a header even if an earlier recording closed in this same
  // frame.
  s.lastFrame = -1;
  std::fprintf(s.file, "# input recorded from a windowed session; replay with --headless --script\n");
  Input::Model().SetCommandSink(WriteCommand);
  return true;
}

void InputRecorder::Close() {
  auto& s = State();
  if (!s.file) return;
  // Has to precede the fclose, while WriteCommand still has a file to write to.
  WriteCommand("quit");
  std::fclose(s.file);
  s.file = nullptr;
  Input::Model().SetCommandSink({});
}

bool InputRecorder::IsOpen() { return State().file != nullptr; }

}  // namespace snake
