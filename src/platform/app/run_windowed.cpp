#include "platform/app/run_windowed.h"

#include "platform/app/game_session.h"
#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/input/input_recorder.h"
#include "platform/render/window.h"
#include "platform/render/window_hook.h"

namespace snake {

// Plays in the window opened by the areas' set-up: its hook pumps events into input, holds 60
// frames a second, pauses while the window has no focus, and swaps after drawing.
int RunWindowed(const AppOptions& options, Script script, AreaServices& services) {
  Window* window = services.window.get();
  if (!window) return 1;
  WindowHook windowHook(*window);
  windowHook.onEvent = [](const SDL_Event& e) { Input::HandleEvent(e); };
  if (!options.recordFile.empty() && !InputRecorder::Open(options.recordFile)) {
    Log::Error("--record " + options.recordFile + ": cannot be written");
    return 1;
  }
  int status = 0;
  {
    GameSession session(options, std::move(script), services, {&windowHook});
    session.Start();
    while (!window->QuitRequested() && !session.Finished()) session.RunFrame(windowHook.WaitForNextFrame());
    status = session.Finish();
  }
  if (InputRecorder::IsOpen()) InputRecorder::Close();
  return status;
}

}  // namespace snake
