// A windowed session's input (SDL events) is recorded as a script; playing the script back through
// the headless script calls gives the same event log, frame for frame.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include "platform/core/clock.h"
#include "platform/core/event_log.h"
#include "platform/core/loop.h"
#include "platform/input/input.h"
#include "platform/input/input_recorder.h"
#include "platform/input/sdl_input.h"
#include "platform/input/install.h"
#include "platform/input/script_input.h"

namespace snake {
namespace {

// Logs what the game would see of the input each frame.
class InputEcho : public Component {
  SNAKE_COMPONENT(InputEcho)
 public:
  // Logs changes rather than states: touches that begin or end, axes that differ from the last
  // frame, and the frame in which space goes down. A shift of a single frame between recording and
  // replay therefore alters the log. Positions are rounded to whole pixels.
  void OnFrame() override {
    for (const Touch& t : Input::Touches())
      if (t.phase == TouchPhase::Began || t.phase == TouchPhase::Ended)
        EventLog::Emit("echo_touch", {{"id", t.id}, {"began", t.phase == TouchPhase::Began},
                                      {"x", std::lround(t.position.x)}, {"y", std::lround(t.position.y)}});
    Vector2 a = Input::Axes();
    if (a != last_) EventLog::Emit("echo_axes", {{"h", a.x}, {"v", a.y}});
    last_ = a;
    if (Input::GetKeyDown("space")) EventLog::Emit("echo_key", {{"key", "space"}});
  }

 private:
  // Axes seen in the previous frame. It starts at zero, so input at rest logs nothing.
  Vector2 last_;
};

// Feeds the frame's input in the loop's input step, then begins the frame.
class FeedHook : public FrameHook {
 public:
  std::function<void(int64_t frame)> feed;
  bool quit = false;
  void PollInput() override {
    // Both sessions read the frame count at this same point, so a frame number in the script picks
    // out the same step on replay. Feeding comes before Input::BeginFrame so that the events count
    // in this frame.
    feed(Clock::FrameCount());
    Input::BeginFrame();
  }
};

// Runs one session from a reset clock and a fresh input, and returns the captured events as lines.
// The common starting point is what makes two runs comparable. The loop is given the hook's
// address, so the hook has to outlive the call.
std::vector<std::string> RunSession(FeedHook& hook, int frames) {
  Clock::Reset();
  InstallInput(720, 1280);
  EventLog::SetCapture(true);
  EventLog::ClearCaptured();
  FrameLoop loop([] {
    auto scene = std::make_unique<Scene>();
    scene->CreateObject("Echo").Attach<InputEcho>();
    return scene;
  });
  loop.AddHook(&hook);
  loop.Start();
  // A quit is noticed between frames: the frame whose feed sets it still runs to its end.
  for (int i = 0; i < frames && !hook.quit; ++i) loop.RunFrame(1.0f / 60.0f);
  std::vector<std::string> lines;
  for (const RecordedEvent& e : EventLog::Captured()) lines.push_back(e.Line());
  EventLog::SetCapture(false);
  EventLog::ClearCaptured();
  return lines;
}

SDL_Event Mouse(Uint32 type, int x, int y) {
  SDL_Event e{};
  e.type = type;
  // SDL_Event is a union, so the position must go into the member that belongs to the event type.
  // The state mask marks the motion as a drag with the left button held.
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = x;
    e.motion.y = y;
    e.motion.state = SDL_BUTTON_LMASK;
  } else {
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
  }
  return e;
}

SDL_Event KeyEvent(SDL_Keycode key, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.keysym.sym = key;
  return e;
}

SDL_Event Stick(int x) {
  SDL_Event e{};
  e.type = SDL_CONTROLLERAXISMOTION;
  e.caxis.axis = SDL_CONTROLLER_AXIS_LEFTX;
  e.caxis.value = static_cast<Sint16>(x);
  return e;
}

// Replays `frame N command` lines through the script calls; a line it cannot read fails the test.
void Replay(const std::string& path, FeedHook& hook) {
  // Several commands may share a frame. A multimap keeps equal keys in the order they were
  // inserted, so a press and release in the same frame replay in file order.
  std::multimap<int64_t, std::string> commands;
  std::ifstream in(path);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    std::string frameWord, command;
    int64_t frame = 0;
    words >> frameWord >> frame;
    std::getline(words >> std::ws, command);
    ASSERT_EQ(frameWord, "frame") << path << ":" << number;
    commands.emplace(frame, command);
  }
  // The commands move into the closure because the local map is gone once Replay returns. The hook
  // is captured by reference and owns this closure, so it must stay where it is.
  hook.feed = [commands = std::move(commands), &hook](int64_t frame) {
    auto [from, to] = commands.equal_range(frame);
    for (auto it = from; it != to; ++it) {
      std::istringstream words(it->second);
      std::string verb, a;
      words >> verb;
      if (verb == "quit") {
        hook.quit = true;
      } else if (verb == "touch") {
        float x = 0, y = 0;
        words >> a >> x >> y;
        // Any other word becomes a move here, and the check on the next line then fails the test.
        const TouchPhase phase = a == "down" ? TouchPhase::Began : a == "up" ? TouchPhase::Ended : TouchPhase::Moved;
        EXPECT_TRUE(a == "down" || a == "move" || a == "up") << it->second;
        EXPECT_TRUE(ScriptInput::Touch(phase, x, y)) << it->second;
      } else if (verb == "key") {
        std::string state;
        words >> a >> state;
        EXPECT_TRUE(ScriptInput::Key(a, state == "down")) << it->second;
      } else if (verb == "joystick") {
        float x = 0, y = 0;
        words >> x >> y;
        ScriptInput::Joystick(x, y);
      } else {
        ADD_FAILURE() << "unknown command: " << it->second;
      }
    }
  };
}

TEST(InputRecorderTest, ARecordedSessionReplaysToTheSameEventLog) {
  // The keys are frame numbers. Frame 5 holds two motions and frame 20 a whole tap along with the
  // stick's return, so the order within a frame is tested too.
  std::map<int64_t, std::vector<SDL_Event>> session = {
      {3, {Mouse(SDL_MOUSEBUTTONDOWN, 300, 900)}},
      {4, {Mouse(SDL_MOUSEMOTION, 340, 900)}},
      {5, {Mouse(SDL_MOUSEMOTION, 400, 860), Mouse(SDL_MOUSEMOTION, 420, 850)}},
      {8, {Mouse(SDL_MOUSEBUTTONUP, 420, 850)}},
      {10, {KeyEvent(SDLK_RIGHT, true), KeyEvent(SDLK_SPACE, true)}},
      {14, {KeyEvent(SDLK_RIGHT, false), KeyEvent(SDLK_SPACE, false)}},
      {17, {Stick(-20000)}},
      {20, {Stick(0), Mouse(SDL_MOUSEBUTTONDOWN, 10, 10), Mouse(SDL_MOUSEBUTTONUP, 10, 10)}},
  };
  // The process id keeps test processes that run side by side from writing to the same script.
  std::string script = (std::filesystem::path(testing::TempDir()) / (std::to_string(getpid()) + "-session.script")).string();

  FeedHook windowed;
  windowed.feed = [&](int64_t frame) {
    // Looking up a frame without events inserts an empty list, so the loop does nothing; this is
    // why the map is not const.
    for (const SDL_Event& e : session[frame]) SdlInput::HandleEvent(e);
  };
  ASSERT_TRUE(InputRecorder::Open(script));
  std::vector<std::string> recorded = RunSession(windowed, 30);
  // Closed before the script is copied and read back, so that both see the finished recording.
  InputRecorder::Close();
  ASSERT_FALSE(recorded.empty());
  std::filesystem::copy_file(script, UI_TEST_OUTPUT_DIR "/recorded_session.script",
                             std::filesystem::copy_options::overwrite_existing);

  FeedHook headless;
  Replay(script, headless);
  // 1000 is just an upper limit. The replay should stop at the script's own quit command, which
  // the next check confirms.
  std::vector<std::string> replayed = RunSession(headless, 1000);
  EXPECT_TRUE(headless.quit);
  EXPECT_EQ(replayed, recorded);
  // Equal logs alone would not show that touches were recorded, so at least six beginnings or ends
  // are required.
  EXPECT_GE(std::count_if(recorded.begin(), recorded.end(), [](auto& l) { return l.find("echo_touch") != std::string::npos; }), 6);
}

}  // namespace
}  // namespace snake
